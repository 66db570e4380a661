#include "host/script/array.h"

#include <memory>

#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/fpvalue.h"

Array::Array(int initialCapacity) {
    if (initialCapacity > 0) items_.reserve(static_cast<size_t>(initialCapacity));
}

Text Array::describe() const {
    Text text = KT("#(");
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) text += KT(", ");
        text += items_[i]->describe();
    }
    return text + KT(")");
}

void Array::to_fpvalue(FPValue& out, FPType type) {
    out.type = type;
    out.p3_tab = nullptr;
    if (type != FPType::Point3Tab) return;
    auto table = std::make_unique<std::vector<Point3>>();
    table->reserve(items_.size());
    for (Value* item : items_) table->push_back(item->to_point3());
    out.p3_tab = table.release();
}

void Array::gcTrace() {
    for (Value* item : items_) Collector::instance().mark(item);
}

Value* Array::append(Value* value) {
    if (!isLive()) throw RuntimeError(KT("append to a collected array"));
    if (value && !value->isLive()) throw RuntimeError(KT("append of a collected value"));
    items_.push_back(value);
    return value;
}
