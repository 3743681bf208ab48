/*
 * Gathers text in the 64 KiB buffer and passes it to write() when the buffer fills or on Flush;
 * the first error number is kept, and after it nothing more is written.
 */
#include "keys/CheckedOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pivella {

void CheckedOutput::Write(std::string_view text) {
    while (!text.empty() && error_ == 0) {
        if (used_ == sizeof buffer_ && !Flush()) return;
        const std::size_t n = std::min(text.size(), sizeof buffer_ - used_);
        std::memcpy(buffer_ + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

bool CheckedOutput::Flush() {
    std::size_t done = 0;
    while (done < used_ && error_ == 0) {
        // Retries on EINTR; a write of zero bytes is taken as EIO, so the loop cannot spin.
        const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            error_ = n < 0 ? errno : EIO;
    }
    used_ = 0;
    return error_ == 0;
}

} // namespace pivella
