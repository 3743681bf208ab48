#pragma once
// The stack list: level 0 is X, 1 is Y, 2 is Z, 3 is T, then the deeper levels, each as its
// text. While a key runs, each change is noted with what it replaced or removed, so that a key
// that meets a fault can take all of them back. A note holds one level's text at most (or the
// list a reset replaced, moved rather than copied), so noting costs the same however deep the
// stack is. The levels are a double-ended queue: a level inserted or erased near level 0 (a
// push, a drop, a roll among X, Y, Z and T) moves only the levels below it, never the whole
// stack, so a key costs the same at four levels and at a million.
#include "engine/ChangeNotes.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace pivella {

class StackLevels {
public:
    const std::deque<std::string>& Texts() const { return levels_; }
    std::size_t Size() const { return levels_.size(); }
    const std::string& operator[](std::size_t level) const { return levels_[level]; }
    const std::string& Last() const { return levels_.back(); }

    void Insert(std::size_t level, std::string text); // level <= Size()
    void Erase(std::size_t level);                    // level < Size()
    void Set(std::size_t level, std::string text);    // level < Size()
    void Append(std::string text);                    // a new deepest level
    void RemoveLast();                                // Size() > 0
    void Swap(std::size_t a, std::size_t b);          // both < Size()
    void Reset(std::size_t count, const std::string& text);

    // From StartNoting on, changes are noted; KeepChanges forgets the notes, TakeBackChanges
    // undoes every change noted, newest first. Both stop the noting.
    void StartNoting();
    void KeepChanges();
    void TakeBackChanges();

private:
    enum class Change { Inserted, Erased, Replaced, Appended, RemovedLast, Swapped, Reset };
    struct Note {
        Change change;
        std::size_t level = 0;
        std::size_t other = 0;
        std::string text{};               // the text erased, replaced or removed
        std::deque<std::string> levels{}; // the list a reset replaced
    };

    std::deque<std::string> levels_;
    ChangeNotes<Note> notes_;

public:
    // A key's changes kept beyond the key, to take the key back later (undo): instead of
    // KeepChanges, KeepChangesToTakeBack stops the noting and hands the notes over; TakeBack
    // undoes them, newest first, on the levels as the key (and the later keys' undos) left them.
    using Changes = std::vector<Note>;
    Changes KeepChangesToTakeBack();
    void TakeBack(Changes changes);
};

} // namespace pivella
