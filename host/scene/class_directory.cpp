/*
 * Keeps a fixed table of material and texture classes, built on the first call of
 * GetClassDirectory, and answers lookups by scanning it from the front.
 */
#include "host/scene/class_directory.h"

ClassDirectory& GetClassDirectory() {
    static ClassDirectory* directory = new ClassDirectory;  // outlives every static value
    return *directory;
}

ClassDirectory::ClassDirectory()
    : classes_{
          {MATERIAL_SUPER_CLASS, stdMtlClassID, KT("Standard")},
          {MATERIAL_SUPER_CLASS, multiMtlClassID, KT("Multimaterial")},
          {MATERIAL_SUPER_CLASS, dxShaderMaterialClassID, KT("Shader material")},
          {TEXMAP_SUPER_CLASS, bitmapTexClassID, KT("Bitmap")},
      } {}

// Both keys must match. The returned pointer stays valid because classes_ is filled only in the
// constructor.
const ClassDesc* ClassDirectory::FindClass(SClass_ID superClass, Class_ID id) const {
    for (const ClassDesc& desc : classes_) {
        if (desc.SuperClassID() == superClass && desc.ClassID() == id)
            return &desc;
    }
    return nullptr;
}
