#pragma once
#include <memory>
#include <vector>

namespace engine {

class Ref;

// Receives the device keys Back and Menu.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked();
    virtual void keyMenuClicked();
};

// Hands Back and Menu to every registered delegate, in order of registration. Like touches, keys
// are not dispatched while a scene transition runs (both scenes' layers would answer one press).
// Delegates may be added and removed while a key is dispatched; engine objects are retained while
// registered. Rendering thread only.
class KeypadDispatcher {
public:
    static KeypadDispatcher* shared();

    // Adding a delegate that is already registered changes nothing.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(KeypadDelegate* delegate) const;

    void dispatchBack();
    void dispatchMenu();

private:
    struct Entry {
        KeypadDelegate* delegate;
        Ref* ref;  // the delegate as an engine object, or null
        bool removed = false;
    };
    KeypadDispatcher() = default;
    void dispatch(bool back);
    void drop(Entry& entry);

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
