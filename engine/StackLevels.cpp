/*
 * Each edit applies to a deque of level texts and records a note holding what reverses it: the
 * level, the removed or replaced text, or the whole old deque for a reset. StartNoting begins a
 * record. KeepChanges forgets it, and TakeBackChanges hands each note to a reversing handler.
 * KeepChangesToTakeBack hands the record out so TakeBack can undo it later.
 */
#include "engine/StackLevels.h"

#include <iterator>
#include <utility>

namespace pivella {

namespace {
// The level may equal the size, which places an insertion at the end.
auto At(std::deque<std::string>& levels, std::size_t level) {
    return levels.begin() + static_cast<std::ptrdiff_t>(level);
}
} // namespace

void StackLevels::Insert(std::size_t level, std::string text) {
    levels_.insert(At(levels_, level), std::move(text));
    notes_.Add({Change::Inserted, level});
}

void StackLevels::Erase(std::size_t level) {
    // The text is moved out before the erase so the note can put it back at the same level.
    std::string text = std::move(levels_[level]);
    levels_.erase(At(levels_, level));
    notes_.Add({Change::Erased, level, 0, std::move(text)});
}

void StackLevels::Set(std::size_t level, std::string text) {
    // The swap leaves the old text in `text`, and the note keeps it.
    std::swap(levels_[level], text);
    notes_.Add({Change::Replaced, level, 0, std::move(text)});
}

void StackLevels::Append(std::string text) {
    levels_.push_back(std::move(text));
    notes_.Add({Change::Appended});
}

void StackLevels::RemoveLast() {
    std::string text = std::move(levels_.back());
    levels_.pop_back();
    notes_.Add({Change::RemovedLast, 0, 0, std::move(text)});
}

void StackLevels::Swap(std::size_t a, std::size_t b) {
    std::swap(levels_[a], levels_[b]);
    notes_.Add({Change::Swapped, a, b});
}

void StackLevels::Reset(std::size_t count, const std::string& text) {
    std::deque<std::string> old = std::move(levels_);
    // The old deque goes whole into the note, so one note undoes a reset of any count.
    levels_.assign(count, text);
    notes_.Add({Change::Reset, 0, 0, {}, std::move(old)});
}

void StackLevels::StartNoting() {
    notes_.Start();
}

void StackLevels::KeepChanges() {
    notes_.Forget();
}

void StackLevels::TakeBackChanges() {
    notes_.TakeBack([this](Note& note) {
        switch (note.change) {
        case Change::Inserted:
            levels_.erase(At(levels_, note.level));
            break;
        case Change::Erased:
            levels_.insert(At(levels_, note.level), std::move(note.text));
            break;
        case Change::Replaced:
            levels_[note.level] = std::move(note.text);
            break;
        case Change::Appended:
            levels_.pop_back();
            break;
        case Change::RemovedLast:
            levels_.push_back(std::move(note.text));
            break;
        case Change::Swapped:
            // Swapping the same two levels again restores them.
            std::swap(levels_[note.level], levels_[note.other]);
            break;
        case Change::Reset:
            levels_ = std::move(note.levels);
            break;
        }
    });
}

StackLevels::Changes StackLevels::KeepChangesToTakeBack() {
    return notes_.Keep();
}

void StackLevels::TakeBack(Changes changes) {
    notes_.Resume(std::move(changes));
    TakeBackChanges();
}

} // namespace pivella
