// The map-path primitives: collect the files a scene's materials and lights
// use into one folder (collectmaps), cut their references down to bare file
// names (stripmapspath) or point them into another folder (setmapspath).
#include <QFileInfo>
#include <QString>
#include <map>
#include <optional>
#include <set>

#include "host/win/copy_file.h"
#include "plugin/conventions.h"
#include "plugin/light_file_collector.h"
#include "plugin/material_enum.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

INode* nodeKeyword(Value** arg_list, int count) {
    Value* value = keyArg(arg_list, count, n_node, &undefined);
    return value == &undefined ? nullptr : value->to_node();
}

MtlBase* materialKeyword(Value** arg_list, int count) {
    Value* value = keyArg(arg_list, count, n_material, &undefined);
    return value == &undefined ? nullptr : value->to_mtlbase();
}

// The replacement extension, with its dot when the script gives one.
std::optional<Text> typeKeyword(Value** arg_list, int count) {
    Value* value = keyArg(arg_list, count, n_type, &undefined);
    if (value == &undefined)
        return std::nullopt;
    return Text(value->to_string());
}

bool boolKeyword(Value** arg_list, int count, Value* name, bool def) {
    return keyArg(arg_list, count, name, boolResult(def))->to_bool();
}

// The given node and its descendants; else the given material; else the
// whole scene and then its material library.
void visitScene(INode* node, MtlBase* material, CMtlEnum& visitor) {
    if (node) {
        walkNode(node, visitor);
    } else if (!material) {
        walkNode(coreInterface()->GetRootNode(), visitor);
        MtlBaseLib* library = coreInterface()->GetSceneMtls();
        for (int i = 0; i < library->Count(); ++i)
            walkMaterial((*library)[i], visitor);
    } else {
        walkMaterial(material, visitor);
    }
}

QString canonicalPath(const Text& path) {
    return QFileInfo(toQString(path)).canonicalFilePath();
}

// The copies of one call. A source that already is its destination counts
// as copied and is left untouched; a destination takes one source per call,
// so a second file of the same name is refused instead of replacing the
// first. Files from earlier calls are replaced.
class FileCopies {
  public:
    // Copies `source` to `destination`; on failure or refusal prints
    // "Can't copy file: <source>" and returns false.
    bool copy(const Text& source, const Text& destination) {
        if (place(source, destination))
            return true;
        listenerPrint(KT("Can't copy file: %s\n"), source.c_str());
        return false;
    }

  private:
    bool place(const Text& source, const Text& destination) {
        const QString from = canonicalPath(source);
        if (from.isEmpty())
            return false;
        const QString to = canonicalPath(destination);
        if (!to.isEmpty()) {
            const auto earlier = sourceOf_.find(to);
            if (earlier != sourceOf_.end())
                return earlier->second == from;
            if (to == from) {
                sourceOf_[to] = from;
                return true;
            }
        }
        if (!CopyFile(source.c_str(), destination.c_str(), FALSE))
            return false;
        sourceOf_[canonicalPath(destination)] = from;
        return true;
    }

    std::map<QString, QString> sourceOf_;  // canonical destination -> canonical source
};

}  // namespace

Value* collectmaps_cf(Value** arg_list, int count) {
    checkArgCount(KT("collectmaps"), 1, arg_list, count);
    INode* node = nodeKeyword(arg_list, count);
    MtlBase* material = materialKeyword(arg_list, count);
    const bool update = boolKeyword(arg_list, count, n_update, false);
    const bool relativeTo = boolKeyword(arg_list, count, n_relativeTo, false);
    const std::optional<Text> extension = typeKeyword(arg_list, count);
    const Text folder = arg_list[0]->to_string();

    CMtlEnum visitor(folder, update, relativeTo, extension);
    // A reference moves only once its file is in the folder, so a failed copy
    // leaves the scene pointing at a file that exists.
    visitor.holdCollectedRewrites();
    visitScene(node, material, visitor);

    FileCopies copies;
    std::set<Text> reached;
    const NameTab& names = visitor.names();
    for (int i = 0; i < names.Count(); ++i) {
        const Text name = names[i];
        if (copies.copy(name, placedFileName(folder, name, extension)))
            reached.insert(name);
    }
    // Every light file met since load, whatever this call visited; the
    // replacement extension is for bitmaps only.
    for (int i = 0; i < lightFileCollector.count(); ++i) {
        const Text& path = lightFileCollector.realPath(i);
        copies.copy(path, placedFileName(folder, path, std::nullopt));
    }
    visitor.applyHeldRewrites(reached);
    return &ok;
}

Value* stripmapspath_cf(Value** arg_list, int count) {
    checkArgCount(KT("stripmapspath"), 0, arg_list, count);
    const bool relativeTo = boolKeyword(arg_list, count, n_relativeTo, true);
    const std::optional<Text> extension = typeKeyword(arg_list, count);
    INode* node = nodeKeyword(arg_list, count);
    MtlBase* material = materialKeyword(arg_list, count);

    CMtlEnum visitor(Text(), true, relativeTo, extension);
    visitScene(node, material, visitor);
    return &ok;
}

Value* setmapspath_cf(Value** arg_list, int count) {
    checkArgCount(KT("setmapspath"), 1, arg_list, count);
    const bool update = boolKeyword(arg_list, count, n_update, true);
    const bool relativeTo = boolKeyword(arg_list, count, n_relativeTo, false);
    const std::optional<Text> extension = typeKeyword(arg_list, count);
    INode* node = nodeKeyword(arg_list, count);
    MtlBase* material = materialKeyword(arg_list, count);
    const Text folder = arg_list[0]->to_string();

    CMtlEnum visitor(folder, update, relativeTo, extension);
    visitScene(node, material, visitor);
    return &ok;
}
