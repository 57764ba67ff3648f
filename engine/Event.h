#pragma once
// Event<Args...>: listeners run in the order they were added. Adding or removing
// listeners while the event is being raised is safe: removed ones are skipped at
// once, added ones first run on the next Invoke. An exception in a listener is
// logged and the other listeners still run. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ExceptionBoundary.h"

namespace engine {

using ListenerId = std::uint64_t;

// A handle that can cut one listener, valid after the event itself is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<void> state, void (*disconnect)(void*, ListenerId), ListenerId id)
        : state_(std::move(state)), disconnect_(disconnect), id_(id) {}
    void Disconnect() {
        if (auto s = state_.lock()) disconnect_(s.get(), id_);
        state_.reset();
    }
    bool Connected() const { return !state_.expired(); }

private:
    std::weak_ptr<void> state_;
    void (*disconnect_)(void*, ListenerId) = nullptr;
    ListenerId id_ = 0;
};

// Disconnects when it goes out of scope; hold it as a member of the listener's owner.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::move(o.c_);
        }
        return *this;
    }
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }
    bool Connected() const { return c_.Connected(); }

private:
    Connection c_;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    explicit Event(std::string name = "event") : state_(std::make_shared<State>()) {
        state_->name = std::move(name);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId Add(Listener fn) {
        State& st = *state_;
        ListenerId id = ++st.lastId;
        // The list must not move while listeners run; new ones wait aside.
        (st.depth > 0 ? st.added : st.slots).push_back({id, std::move(fn), true});
        return id;
    }
    void Remove(ListenerId id) { RemoveFrom(state_.get(), id); }
    void RemoveAll() {
        State& st = *state_;
        for (auto& s : st.slots) s.live = false;
        st.added.clear();
        st.dirty = true;
        Compact(st);
    }
    // As Add, with a handle that can cut the listener later.
    Connection Connect(Listener fn) {
        ListenerId id = Add(std::move(fn));
        return Connection(std::weak_ptr<void>(state_), &Event::DisconnectThunk, id);
    }

    std::size_t Count() const {
        std::size_t n = state_->added.size();
        for (auto& s : state_->slots) n += s.live;
        return n;
    }

    void Invoke(Args... args) {
        // Keeps the listener list alive should a listener destroy the event's owner.
        std::shared_ptr<State> keep = state_;
        State& st = *keep;
        ++st.depth;
        std::size_t n = st.slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            Slot& slot = st.slots[i];
            if (!slot.live) continue;
            ExceptionBoundary::GuardLazy([&] { slot.fn(args...); },
                                         [&] { return "listener of " + st.name; });
        }
        --st.depth;
        Compact(st);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        ListenerId id;
        Listener fn;
        bool live;
    };
    struct State {
        std::string name;
        std::vector<Slot> slots;
        std::vector<Slot> added;
        ListenerId lastId = 0;
        int depth = 0;
        bool dirty = false;
    };

    static void RemoveFrom(State* st, ListenerId id) {
        for (auto& s : st->slots)
            if (s.id == id && s.live) {
                s.live = false;
                st->dirty = true;
            }
        std::erase_if(st->added, [id](const Slot& s) { return s.id == id; });
        Compact(*st);
    }
    // Frees removed listeners and takes in added ones, once no dispatch runs.
    static void Compact(State& st) {
        if (st.depth > 0) return;
        if (st.dirty) std::erase_if(st.slots, [](const Slot& s) { return !s.live; });
        st.dirty = false;
        if (!st.added.empty()) {
            for (auto& s : st.added) st.slots.push_back(std::move(s));
            st.added.clear();
        }
    }
    static void DisconnectThunk(void* st, ListenerId id) {
        RemoveFrom(static_cast<State*>(st), id);
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
