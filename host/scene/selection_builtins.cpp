// The runner's sub-object selections and element counts of editable mesh
// and editable poly nodes. Scripts number vertices, faces and edges from 1;
// a poly's numbers are its array slots, so dead slots keep their numbers but
// are never selected or counted.
#include <QString>
#include <vector>

#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/inode.h"
#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"
#include "host/script/array_result.h"

namespace {

enum class Level { Vertex, Face, Edge };

const TextChar* levelName(Level level) {
    switch (level) {
        case Level::Vertex:
            return KT("vertex");
        case Level::Face:
            return KT("face");
        case Level::Edge:
            return KT("edge");
    }
    return KT("");
}

// The flag words of a poly's components of one level.
template <typename F>
void forEachPolyFlags(MNMesh& mm, Level level, F visit) {
    switch (level) {
        case Level::Vertex:
            for (MNVert& v : mm.v)
                visit(v.flags);
            break;
        case Level::Face:
            for (MNFace& f : mm.f)
                visit(f.flags);
            break;
        case Level::Edge:
            for (MNEdge& e : mm.e)
                visit(e.flags);
            break;
    }
}

// The selection bits of a mesh; meshes keep no edge selection here.
BitArray* meshSelection(Mesh& mesh, Level level) {
    switch (level) {
        case Level::Vertex:
            return &mesh.vertSel;
        case Level::Face:
            return &mesh.faceSel;
        case Level::Edge:
            return nullptr;
    }
    return nullptr;
}

Object* objectOf(Value* nodeValue) {
    return nodeValue->to_node()->GetObjectRef();
}

// The selected numbers (from 1, in order) of a mesh or poly node, or
// undefined for other objects and for a mesh's edges.
Value* selectionOf(const TextChar* name, Level level, Value** arg_list, int count) {
    checkBuiltinArgs(name, 1, arg_list, count);
    Object* object = objectOf(arg_list[0]);
    std::vector<int> numbers;
    if (auto* tri = dynamic_cast<TriObject*>(object)) {
        const BitArray* bits = meshSelection(tri->mesh, level);
        if (!bits)
            return &undefined;
        for (int i = 0; i < bits->GetSize(); ++i) {
            if ((*bits)[i])
                numbers.push_back(i + 1);
        }
    } else if (auto* poly = dynamic_cast<PolyObject*>(object)) {
        int number = 0;
        forEachPolyFlags(poly->mm, level, [&](std::uint32_t& flags) {
            ++number;
            if ((flags & MN_SEL) && !(flags & MN_DEAD))
                numbers.push_back(number);
        });
    } else {
        return &undefined;
    }
    return buildArrayResult(static_cast<int>(numbers.size()), [&](Array& array) {
        for (int number : numbers)
            array.append(new Integer(number));
    });
}

// The 0-based indices of an array of numbers from 1, each naming a live
// component of `size`; anything else is refused before the selection changes.
std::vector<bool> chosenComponents(const TextChar* name, Level level, Value* numbers, int size,
                                   const std::vector<bool>& dead) {
    Array* list = toArray(numbers);
    std::vector<bool> chosen(static_cast<size_t>(size), false);
    for (int i = 0; i < list->size(); ++i) {
        const int number = (*list)[i]->to_int();
        if (number < 1 || number > size || dead[static_cast<size_t>(number - 1)]) {
            throw RuntimeError(Text(name) + KT(": there is no ") + levelName(level) + KT(" ") +
                               fromQString(QString::number(number)));
        }
        chosen[static_cast<size_t>(number - 1)] = true;
    }
    return chosen;
}

// setFaceSelection node #(numbers) (and the vertex and edge forms): replaces
// the selection of a mesh or poly node; undefined for other objects and for
// a mesh's edges.
Value* setSelectionOf(const TextChar* name, Level level, Value** arg_list, int count) {
    checkBuiltinArgs(name, 2, arg_list, count);
    Object* object = objectOf(arg_list[0]);
    if (auto* tri = dynamic_cast<TriObject*>(object)) {
        BitArray* bits = meshSelection(tri->mesh, level);
        if (!bits)
            return &undefined;
        const std::vector<bool> chosen = chosenComponents(
            name, level, arg_list[1], bits->GetSize(), std::vector<bool>(bits->GetSize(), false));
        for (int i = 0; i < bits->GetSize(); ++i)
            bits->Set(i, chosen[static_cast<size_t>(i)]);
        return &ok;
    }
    if (auto* poly = dynamic_cast<PolyObject*>(object)) {
        std::vector<bool> dead;
        forEachPolyFlags(poly->mm, level,
                         [&](std::uint32_t& flags) { dead.push_back((flags & MN_DEAD) != 0); });
        const std::vector<bool> chosen =
            chosenComponents(name, level, arg_list[1], static_cast<int>(dead.size()), dead);
        size_t i = 0;
        forEachPolyFlags(poly->mm, level, [&](std::uint32_t& flags) {
            flags = chosen[i++] ? flags | MN_SEL : flags & ~MN_SEL;
        });
        return &ok;
    }
    return &undefined;
}

Value* getFaceSelection_cf(Value** arg_list, int count) {
    return selectionOf(KT("getFaceSelection"), Level::Face, arg_list, count);
}

Value* getVertSelection_cf(Value** arg_list, int count) {
    return selectionOf(KT("getVertSelection"), Level::Vertex, arg_list, count);
}

Value* getEdgeSelection_cf(Value** arg_list, int count) {
    return selectionOf(KT("getEdgeSelection"), Level::Edge, arg_list, count);
}

Value* setFaceSelection_cf(Value** arg_list, int count) {
    return setSelectionOf(KT("setFaceSelection"), Level::Face, arg_list, count);
}

Value* setVertSelection_cf(Value** arg_list, int count) {
    return setSelectionOf(KT("setVertSelection"), Level::Vertex, arg_list, count);
}

Value* setEdgeSelection_cf(Value** arg_list, int count) {
    return setSelectionOf(KT("setEdgeSelection"), Level::Edge, arg_list, count);
}

// getNumVerts node / getNumFaces node: the live vertices or faces of a mesh or
// poly node's object; undefined for other objects.
Value* countOf(const TextChar* name, Level level, Value** arg_list, int count) {
    checkBuiltinArgs(name, 1, arg_list, count);
    Object* object = objectOf(arg_list[0]);
    if (auto* tri = dynamic_cast<TriObject*>(object))
        return new Integer(level == Level::Face ? tri->mesh.getNumFaces()
                                                : tri->mesh.getNumVerts());
    if (auto* poly = dynamic_cast<PolyObject*>(object)) {
        int live = 0;
        forEachPolyFlags(poly->mm, level, [&](std::uint32_t& flags) {
            if (!(flags & MN_DEAD))
                ++live;
        });
        return new Integer(live);
    }
    return &undefined;
}

Value* getNumVerts_cf(Value** arg_list, int count) {
    return countOf(KT("getNumVerts"), Level::Vertex, arg_list, count);
}

Value* getNumFaces_cf(Value** arg_list, int count) {
    return countOf(KT("getNumFaces"), Level::Face, arg_list, count);
}

// setSubObjectLevel node level: the level the node's object is edited at
// (0 the object; meshes and polys 1 vertex, 2 edge, 3 face; editable splines
// 1 vertex, 2 segment, 3 spline).
Value* setSubObjectLevel_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setSubObjectLevel"), 2, arg_list, count);
    Object* object = objectOf(arg_list[0]);
    const int level = arg_list[1]->to_int();
    if (!object || level < 0 || level > object->TopSubselLevel()) {
        throw RuntimeError(KT("setSubObjectLevel: the object has no sub-object level ") +
                           fromQString(QString::number(level)));
    }
    object->SetSubSelState(level);
    return &ok;
}

ScriptBuiltin getFaceSelectionBuiltin(KT("getFaceSelection"), getFaceSelection_cf);
ScriptBuiltin getVertSelectionBuiltin(KT("getVertSelection"), getVertSelection_cf);
ScriptBuiltin getEdgeSelectionBuiltin(KT("getEdgeSelection"), getEdgeSelection_cf);
ScriptBuiltin setFaceSelectionBuiltin(KT("setFaceSelection"), setFaceSelection_cf);
ScriptBuiltin setVertSelectionBuiltin(KT("setVertSelection"), setVertSelection_cf);
ScriptBuiltin setEdgeSelectionBuiltin(KT("setEdgeSelection"), setEdgeSelection_cf);
ScriptBuiltin getNumVertsBuiltin(KT("getNumVerts"), getNumVerts_cf);
ScriptBuiltin getNumFacesBuiltin(KT("getNumFaces"), getNumFaces_cf);
ScriptBuiltin setSubObjectLevelBuiltin(KT("setSubObjectLevel"), setSubObjectLevel_cf);

}  // namespace
