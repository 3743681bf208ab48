#pragma once
// The X field's text while a number is typed. Keys only ever add or take away its last
// character, or replace it by a short text, so what reading it needs is kept up to date one
// character at a time: the text cut into runs of digits and single other characters, and the
// count of non-zero digits before each position. Reading it then costs the same whether it
// holds ten digits or a million, and gives exactly what ReadNumber gives for the whole text.
#include "engine/ChangeNotes.h"
#include "engine/NumberText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pivella {

class EntryText {
public:
    EntryText() = default;

    const std::string& Text() const { return text_; }
    void Assign(std::string_view text);
    void Append(char c);
    void PopBack(); // nothing when the text is empty

    // From StartNoting on, changes are noted; KeepChanges forgets the notes, TakeBackChanges
    // undoes every change noted, newest first. Both stop the noting. A note holds one
    // character, or the contents an Assign replaced (moved, not copied), so noting costs the
    // same however long the text is.
    void StartNoting();
    void KeepChanges();
    void TakeBackChanges();

    // Whether the text holds `c`, a character other than a digit.
    bool Contains(char c) const;

    // The text read as ReadNumber(Text()) reads it.
    NumberRead Read() const;

    // A run of digits, or one other character `c`, starting at `start` in the text.
    struct Piece {
        std::size_t start = 0;
        std::size_t length = 0;
        bool digits = false;
        char c = 0;
    };

private:
    void AppendChar(char c);
    void RemoveLastChar();

    enum class Change { Appended, Removed, Assigned };
    struct Note {
        Change change;
        char removed = 0; // Removed: the character
        // Assigned: the contents replaced.
        std::string text{};
        std::vector<Piece> pieces{};
        std::vector<std::size_t> nonZeroBefore{};
    };

    std::string text_;
    std::vector<Piece> pieces_;
    std::vector<std::size_t> nonZeroBefore_{0}; // [i]: the non-zero digits in text_[0, i)
    ChangeNotes<Note> notes_;

public:
    // A key's changes kept beyond the key, to take the key back later (undo): instead of
    // KeepChanges, KeepChangesToTakeBack stops the noting and hands the notes over; TakeBack
    // undoes them, newest first, on the text as the key (and the later keys' undos) left it.
    using Changes = std::vector<Note>;
    Changes KeepChangesToTakeBack();
    void TakeBack(Changes changes);
};

} // namespace pivella
