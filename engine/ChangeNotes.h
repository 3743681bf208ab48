#pragma once
// Notes of the changes made to a value while a key runs, so that a key that meets a fault can
// take all of them back (the stack levels, the X text). Each owner says what a note holds and
// how one is undone.
#include <utility>
#include <vector>

namespace pivella {

template <class Note> class ChangeNotes {
public:
    // Whether changes are being noted: from Start to Forget or TakeBack.
    bool On() const { return noting_; }

    void Start() {
        notes_.clear();
        noting_ = true;
    }

    // Keeps the changes: the notes are dropped and the noting stops.
    void Forget() {
        notes_.clear();
        noting_ = false;
    }

    // Notes a change, while the noting is on.
    void Add(Note note) {
        if (noting_) notes_.push_back(std::move(note));
    }

    // Stops the noting and hands the notes over, oldest first, instead of forgetting them: what
    // the changes were, kept to take them back later (an undo step).
    std::vector<Note> Keep() {
        noting_ = false;
        return std::exchange(notes_, {});
    }

    // Takes up notes handed over by Keep again, as if noting had gone on since, so that TakeBack
    // undoes them (on the value as the changes left it).
    void Resume(std::vector<Note> notes) {
        notes_ = std::move(notes);
        noting_ = true;
    }

    // Stops the noting and hands every note to `undo`, newest first.
    template <class Undo> void TakeBack(Undo undo) {
        noting_ = false;
        for (auto note = notes_.rbegin(); note != notes_.rend(); ++note)
            undo(*note);
        notes_.clear();
    }

private:
    std::vector<Note> notes_;
    bool noting_ = false;
};

} // namespace pivella
