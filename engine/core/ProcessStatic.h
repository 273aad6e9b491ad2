#pragma once
// A static value that lives as long as one run of the game. The scenario
// driver starts many runs in one process; before each it returns every such
// value to its start, as a fresh process would begin:
//
//     static ProcessStatic<bool> internet;          // in the class
//     ProcessStatic<bool> PopupView::internet{true};  // in its .cpp

#include <functional>

namespace pd {

class ProcessStatics {
public:
    // Registers how to return one value to its start (from static initialisers).
    static void add(std::function<void()> reset);
    // Before a launch: every value back to its start.
    static void resetAll();
};

template <class T>
class ProcessStatic {
public:
    explicit ProcessStatic(T initial) : initial_(initial), value_(initial) {
        ProcessStatics::add([this] { value_ = initial_; });
    }
    ProcessStatic(const ProcessStatic&) = delete;
    ProcessStatic& operator=(const ProcessStatic&) = delete;

    ProcessStatic& operator=(const T& value) {
        value_ = value;
        return *this;
    }
    operator const T&() const { return value_; }

private:
    const T initial_;
    T value_;
};

}  // namespace pd
