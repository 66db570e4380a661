// The collected heap of script values: a mark-and-sweep collector whose roots
// are the thread's local frames, the thread's current result and the root
// tracers that long-lived holders (the runner's variables) register.
//
// A collection runs on demand (collect()) and, in the debug mode, at the start
// of every collected allocation, so a value that is not protected by a frame
// or another root is reclaimed at the next allocation. In the debug mode a
// reclaimed value is not freed but marked dead, so its later use is caught
// (Array::append and primitive calls refuse dead values).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class Value;

class Collector {
public:
    static Collector& instance();

    void collect();
    void setCollectOnEveryAllocation(bool on) { everyAllocation_ = on; }
    bool collectsOnEveryAllocation() const { return everyAllocation_; }

    // Number of live values in the heap.
    std::size_t heapSize() const { return heap_.size(); }
    // Makes a heap value permanent (never collected): interned names.
    void pin(Value* value);

    // Marks a value reachable; called from root tracers and Value::gcTrace.
    void mark(Value* value);

    using RootTracer = std::function<void()>;
    int addRootTracer(RootTracer tracer);
    void removeRootTracer(int id);

    // Used by Value's allocation operators and constructor.
    void* allocate(std::size_t size);
    void release(void* memory) noexcept;
    void adoptIfAllocated(Value* value);

private:
    Collector() = default;
    std::vector<Value*> heap_;
    std::vector<Value*> graveyard_;
    std::vector<Value*> markStack_;
    std::vector<std::pair<int, RootTracer>> tracers_;
    void* lastAllocation_ = nullptr;
    unsigned epoch_ = 1;
    int nextTracerId_ = 1;
    bool everyAllocation_ = false;
    bool sweeping_ = false;
};

// A one-value local frame linked into the calling thread's chain for the
// length of a scope: what it holds survives collections.
class OneValueLocal {
public:
    OneValueLocal();
    ~OneValueLocal();
    OneValueLocal(const OneValueLocal&) = delete;
    OneValueLocal& operator=(const OneValueLocal&) = delete;

    Value* value = nullptr;

private:
    friend class Collector;
    OneValueLocal* previous_;
};

// The thread's current result: the last value a primitive handed back. It is
// a root until replaced.
Value* currentResult();
void setCurrentResult(Value* value);
