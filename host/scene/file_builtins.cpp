// The runner's OBJ import and export of mesh nodes, and folders for the
// files scripts write.
#include <QDir>

#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/obj_file.h"
#include "host/scene/tri_object.h"
#include "host/script/keyargs.h"
#include "host/script/listener.h"

namespace {

Value* reportFailure(const QString& error) {
    currentListener()->puts(fromQString(error) + KT("\n"));
    return &false_value;
}

// importFile "path.obj": one new editable-mesh node per object of the file,
// none selected. True, or false after a listener line naming the fault.
Value* importFile_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("importFile"), 1, arg_list, count);
    const QString path = toQString(arg_list[0]->to_string());
    std::vector<NamedMesh> meshes;
    QString error;
    if (!readObjFile(path, meshes, error))
        return reportFailure(QStringLiteral("importFile: ") + error);
    for (NamedMesh& named : meshes)
        createMeshNode(std::move(named.mesh), named.name);
    return &true_value;
}

// The world-space triangle mesh of a geometric node, or false when it has none.
bool worldMesh(INode* node, TimeValue t, Mesh& out) {
    Object* object = node->EvalWorldState(t).obj;
    if (!object || object->SuperClassID() != GEOMETRIC_SUPER_CLASS)
        return false;
    ConvertedObject tri(object, t, triObjectClassID);
    if (!tri)
        return false;
    out = static_cast<TriObject*>(tri.get())->mesh;
    const Matrix3 toWorld = node->GetObjTMAfterWSM(t);
    for (Point3& p : out.verts)
        p = p * toWorld;
    return true;
}

// exportFile "path.obj" selectedOnly:bool: the geometric nodes of the scene (or
// of the selection) in world space, one object per node. True, or false after
// a listener line naming the fault.
Value* exportFile_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("exportFile"), 1, arg_list, count);
    const QString path = toQString(arg_list[0]->to_string());
    Value* selectedOnly =
        _get_key_arg_or_default(arg_list, count, Name::intern(KT("selectedOnly")), &false_value);
    Interface* scene = GetCOREInterface();
    std::vector<INode*> nodes;
    if (selectedOnly->to_bool()) {
        for (int i = 0; i < scene->GetSelNodeCount(); ++i)
            nodes.push_back(scene->GetSelNode(i));
    } else {
        nodes = scene->sceneNodes();
    }
    std::vector<NamedMesh> meshes;
    for (INode* node : nodes) {
        NamedMesh named{node->GetName(), Mesh()};
        if (worldMesh(node, scene->GetTime(), named.mesh))
            meshes.push_back(std::move(named));
    }
    QString error;
    if (!writeObjFile(path, meshes, error))
        return reportFailure(QStringLiteral("exportFile: ") + error);
    return &true_value;
}

// makeDir "path": makes the folder and any missing parents; true when it
// exists afterwards.
Value* makeDir_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("makeDir"), 1, arg_list, count);
    const QString path = toQString(arg_list[0]->to_string());
    return boolResult(!path.isEmpty() && QDir().mkpath(path));
}

ScriptBuiltin makeDirBuiltin(KT("makeDir"), makeDir_cf);
ScriptBuiltin importFileBuiltin(KT("importFile"), importFile_cf);
ScriptBuiltin exportFileBuiltin(KT("exportFile"), exportFile_cf);

}  // namespace
