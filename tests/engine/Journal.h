#pragma once
// Test helpers: a journal of hook calls and a component that writes to it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // The lines so far, then empty.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Records "label.Hook" for every hook; `onUpdate` lets a test act mid-frame.
class Recorder : public engine::Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

protected:
    void OnCreated() override { Note("OnCreated", onAwake); }
    void OnEnabled() override { Note("OnEnabled", onEnable); }
    void OnStarted() override { Note("Start", onStart); }
    void OnFixedStep() override { Note("OnFixedStep", {}); }
    void OnFrame() override { Note("Update", onUpdate); }
    void OnLateFrame() override { Note("OnLateFrame", {}); }
    void OnDisabled() override { Note("OnDisabled", onDisable); }
    void OnDestroyed() override { Note("OnDestroyed", onDestroy); }
    void OnFocus(bool focused) override {
        journal_.Add(label_ + ".Focus " + (focused ? "on" : "off"));
    }
    void OnQuit() override { journal_.Add(label_ + ".Quit"); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& then) {
        journal_.Add(label_ + "." + hook);
        if (then) then(*this);
    }
    Journal& journal_;
    std::string label_;
};

// Keeps only the lines of the given hooks.
inline std::vector<std::string> Only(const std::vector<std::string>& lines,
                                     std::vector<std::string> hooks) {
    std::vector<std::string> out;
    for (auto& l : lines)
        for (auto& h : hooks)
            if (l.size() > h.size() && l.compare(l.size() - h.size(), h.size(), h) == 0 &&
                l[l.size() - h.size() - 1] == '.')
                out.push_back(l);
    return out;
}

}  // namespace enginetest
