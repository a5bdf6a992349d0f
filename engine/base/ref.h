#pragma once

namespace engine {

class Node;

// Reference-counted base of every engine object. A new object holds one reference; autorelease()
// hands that reference to the autorelease pool, which drops it after the current frame.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int retainCount() const { return refCount_; }

private:
    unsigned int refCount_ = 1;
};

// Member-function call-backs on any engine object. Convert a member pointer of a subclass with
// engine::sel(&Class::method); the overload picks the kind from the signature.
using SelSchedule = void (Ref::*)(float);
using SelCallFunc = void (Ref::*)();
using SelCallFuncN = void (Ref::*)(Node*);
using SelCallFuncND = void (Ref::*)(Node*, void*);
using SelCallFuncO = void (Ref::*)(Ref*);

template <class T>
SelSchedule sel(void (T::*method)(float)) {
    return static_cast<SelSchedule>(method);
}
template <class T>
SelCallFunc sel(void (T::*method)()) {
    return static_cast<SelCallFunc>(method);
}
template <class T>
SelCallFuncN sel(void (T::*method)(Node*)) {
    return static_cast<SelCallFuncN>(method);
}
template <class T>
SelCallFuncND sel(void (T::*method)(Node*, void*)) {
    return static_cast<SelCallFuncND>(method);
}
template <class T>
SelCallFuncO sel(void (T::*method)(Ref*)) {
    return static_cast<SelCallFuncO>(method);
}

// new + autorelease, for objects that are handed to a parent or the pool in the same frame.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    object->autorelease();
    return object;
}

}  // namespace engine
