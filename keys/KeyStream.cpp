/*
 * Reads names separated by white space through a 64 KiB buffer refilled by Fill; Next skips the
 * blanks, then copies a name byte by byte across refills, keeping at most KeptBytes and marking
 * the rest as cut.
 */
#include "keys/KeyStream.h"

#include <cerrno>
#include <unistd.h>

namespace pivella {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool KeyStream::Fill() {
    // The end of input and a read error both stick, so later calls read no more.
    if (atEnd_ || error_ != 0) return false;
    while (true) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got > 0) {
            begin_ = 0;
            end_ = std::size_t(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            error_ = errno;
        else
            atEnd_ = true;
        return false;
    }
}

KeyStream::Step KeyStream::Next(std::string& name) {
    name.clear();
    cut_ = false;
    // Skip the white space before the name.
    while (true) {
        while (begin_ < end_ && IsSpace(buffer_[begin_]))
            ++begin_;
        if (begin_ < end_) break;
        if (!Fill()) return error_ != 0 ? Step::Failed : Step::End;
    }
    // The name runs to the next white space or the end of the input.
    while (true) {
        while (begin_ < end_ && !IsSpace(buffer_[begin_])) {
            if (name.size() < KeptBytes)
                name += buffer_[begin_];
            else
                cut_ = true;
            ++begin_;
        }
        if (begin_ < end_) return Step::Name;
        // A name that runs into the end of input or a read error still comes back as a Name; the
        // error shows on the next call.
        if (!Fill()) return error_ != 0 ? Step::Failed : Step::Name;
    }
}

} // namespace pivella
