/*
 * Stores script values in order, writes them out as text, converts them to a point table and marks
 * them for the collector.
 */
#include "host/script/array.h"

#include <limits>
#include <memory>
#include <vector>

#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/fpvalue.h"

Array::Array(int initialCapacity) {
    if (initialCapacity > 0)
        items_.reserve(static_cast<size_t>(initialCapacity));
}

// Nested arrays are walked with a stack of their own and written into one
// text: arrays nested tens of thousands deep neither exhaust the call stack
// nor copy the inner text once per level.
Text Array::describe() const {
    return describeUpTo(std::numeric_limits<size_t>::max());
}

Text Array::describeUpTo(size_t maxLength) const {
    struct Level {
        const Array* array;
        size_t next;
    };
    Text text = KT("#(");
    std::vector<Level> open{{this, 0}};
    while (!open.empty()) {
        // Tested once per step, so an item is described whole before the text is cut to maxLength
        // and given its dots.
        if (text.size() > maxLength) {
            text.resize(maxLength);
            return text + KT("...");
        }
        Level& level = open.back();
        if (level.next == level.array->items_.size()) {
            text += KT(")");
            open.pop_back();
            continue;
        }
        if (level.next)
            text += KT(", ");
        // Advances next before the push_back below, which may reallocate the stack and leave level
        // dangling. For #(1, #(2)) the outer level already stands at 2 when the inner one opens,
        // so it closes on return.
        const Value* item = level.array->items_[level.next++];
        if (const auto* inner = dynamic_cast<const Array*>(item)) {
            text += KT("#(");
            open.push_back({inner, 0});
        } else {
            text += item->describe();
        }
    }
    return text;
}

void Array::to_fpvalue(FPValue& out, FPType type) {
    out.type = type;
    // Cleared first, so any type but Point3Tab leaves with a null table.
    out.p3_tab = nullptr;
    if (type != FPType::Point3Tab)
        return;
    auto table = std::make_unique<std::vector<Point3>>();
    table->reserve(items_.size());
    for (Value* item : items_)
        table->push_back(item->to_point3());
    // Ownership passes to out only here; if to_point3 throws earlier, the table is freed and
    // p3_tab stays null.
    out.p3_tab = table.release();
}

void Array::gcTrace() {
    for (Value* item : items_)
        Collector::instance().mark(item);
}

Value* Array::append(Value* value) {
    if (!isLive())
        throw RuntimeError(KT("append to a collected array"));
    // A null value skips this check and is stored as it is.
    if (value && !value->isLive())
        throw RuntimeError(KT("append of a collected value"));
    items_.push_back(value);
    return value;
}
