/*
 * Implements mark and sweep over script values. Value's operator new takes memory from allocate,
 * and the Value constructor then passes its address to adoptIfAllocated, which enters it in heap_;
 * lastAllocation_ is the link between these two steps. A collection marks outward from the calling
 * thread's frames, its current result and the root tracers, then reclaims the heap values it did
 * not reach.
 */
#include "host/script/collector.h"

#include <algorithm>
#include <new>

#include "host/script/value.h"

namespace {
thread_local OneValueLocal* topFrame = nullptr;
thread_local Value* threadResult = nullptr;
}  // namespace

Collector& Collector::instance() {
    static Collector* collector = new Collector;  // outlives every static value
    return *collector;
}

void* Collector::allocate(std::size_t size) {
    // Collecting before the memory is taken keeps the new block out of this sweep; it joins heap_
    // only when its Value constructor runs.
    if (everyAllocation_)
        collect();
    void* memory = ::operator new(size);
    lastAllocation_ = memory;
    return memory;
}

void Collector::adoptIfAllocated(Value* value) {
    if (value != lastAllocation_)
        return;  // static storage: permanent
    lastAllocation_ = nullptr;
    value->collected_ = true;
    heap_.push_back(value);
}

void Collector::release(void* memory) noexcept {
    // Reached for a value whose constructor threw, or from the sweep (which has
    // already taken the value out of the heap).
    if (!sweeping_) {
        // Once its Value constructor has run, a value is already in heap_; left there, it would be
        // a dangling pointer at the next collection.
        auto it = std::find(heap_.begin(), heap_.end(), static_cast<Value*>(memory));
        if (it != heap_.end())
            heap_.erase(it);
    }
    // Otherwise a later object built at the same address would be adopted as a collected value.
    if (lastAllocation_ == memory)
        lastAllocation_ = nullptr;
    ::operator delete(memory);
}

void Collector::pin(Value* value) {
    auto it = std::find(heap_.begin(), heap_.end(), value);
    if (it == heap_.end())
        return;
    // Outside heap_ the sweep never sees the value. Pinning does not make it a root, so it keeps
    // nothing else alive by itself.
    heap_.erase(it);
    value->collected_ = false;
}

void Collector::mark(Value* value) {
    if (!value || value->mark_ == epoch_)
        return;
    // Stamped before it is pushed, so a value is traced once per collection and cycles end.
    value->mark_ = epoch_;
    markStack_.push_back(value);
}

int Collector::addRootTracer(RootTracer tracer) {
    tracers_.emplace_back(nextTracerId_, std::move(tracer));
    return nextTracerId_++;
}

void Collector::removeRootTracer(int id) {
    tracers_.erase(std::remove_if(tracers_.begin(), tracers_.end(),
                                  [id](const auto& entry) { return entry.first == id; }),
                   tracers_.end());
}

void Collector::collect() {
    // A new epoch makes the earlier marks stale without a pass to clear them.
    ++epoch_;
    for (OneValueLocal* frame = topFrame; frame; frame = frame->previous_)
        mark(frame->value);
    mark(threadResult);
    for (auto& entry : tracers_)
        entry.second();
    // An explicit stack keeps deep arrays from exhausting the call stack.
    while (!markStack_.empty()) {
        Value* value = markStack_.back();
        markStack_.pop_back();
        value->gcTrace();
    }
    std::vector<Value*> survivors;
    std::vector<Value*> unreachable;
    survivors.reserve(heap_.size());
    for (Value* value : heap_)
        (value->mark_ == epoch_ ? survivors : unreachable).push_back(value);
    // heap_ must hold just the survivors before any reclaim, because release skips its search
    // while sweeping_ is set.
    heap_.swap(survivors);
    sweeping_ = true;
    for (Value* value : unreachable) {
        if (everyAllocation_) {
            // The memory is kept, so isLive can still be asked through an old pointer.
            value->dead_ = true;
            graveyard_.push_back(value);
        } else {
            value->reclaim();
        }
    }
    sweeping_ = false;
}

OneValueLocal::OneValueLocal() : previous_(topFrame) {
    topFrame = this;
}

OneValueLocal::~OneValueLocal() {
    // Frames must end in the reverse order of their creation, or the chain would lose or revive
    // the wrong frame.
    topFrame = previous_;
}

Value* currentResult() {
    return threadResult;
}

void setCurrentResult(Value* value) {
    threadResult = value;
}
