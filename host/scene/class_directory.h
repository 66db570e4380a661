// The host's directory of the classes it knows: each described by its super
// class, class identifier and name. Asking the directory (rather than
// comparing identifiers alone) tells whether a class is installed at all.
#pragma once

#include <vector>

#include "host/scene/class_id.h"
#include "host/text/host_text.h"

class ClassDesc {
  public:
    ClassDesc(SClass_ID superClass, Class_ID id, Text name)
        : superClass_(superClass), id_(id), name_(std::move(name)) {}
    SClass_ID SuperClassID() const { return superClass_; }
    Class_ID ClassID() const { return id_; }
    const TextChar* ClassName() const { return name_.c_str(); }

  private:
    SClass_ID superClass_;
    Class_ID id_;
    Text name_;
};

class ClassDirectory {
  public:
    // The class of that super class and identifier, or null when it is not installed.
    const ClassDesc* FindClass(SClass_ID superClass, Class_ID id) const;

  private:
    friend ClassDirectory& GetClassDirectory();
    ClassDirectory();
    std::vector<ClassDesc> classes_;
};

// The one class directory; it knows the material and texture classes.
ClassDirectory& GetClassDirectory();
