#include "toolbox/ClipboardRequest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#ifdef PIVELLA_HAS_XCB
#include <QSocketNotifier>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace {

// Qt's clipboard, at once: where the program owns the clipboard (its own copy answers
// without the X server) or does not run on X11.
void AnswerFromQt(const std::function<void(const ClipboardAnswer&)>& done) {
    done(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

#ifdef PIVELLA_HAS_XCB

// A text larger than this is not a paste: it is taken as no text rather than held whole.
constexpr qsizetype LargestText = 64 * 1024 * 1024;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// One request for the CLIPBOARD selection's text, on a connection of its own.
class SelectionRequest : public QObject {
public:
    SelectionRequest(QObject* context, std::function<void(const ClipboardAnswer&)> done)
        : QObject(context), done_(std::move(done)) {}
    ~SelectionRequest() override {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }

    // False when no connection could be made: Qt's clipboard answers instead.
    bool Start(int limitMs);

private:
    enum class Step { Formats, Text, Parts };
    // The text formats asked for, in order of preference; the last one is Latin-1.
    enum Format { Utf8String, TextUtf8, Latin1String, PlainText, FormatCount };

    xcb_atom_t Intern(const char* name);
    void Ask(xcb_atom_t target);
    void ReadEvents();
    void Handle(const xcb_generic_event_t* event);
    void OnNotify(const xcb_selection_notify_event_t* notify);
    void OnPartAdded();
    Reply<xcb_get_property_reply_t> TakeProperty();
    void AskNextFormat(const QList<xcb_atom_t>& offered);
    void Finish(const ClipboardAnswer& answer);

    std::function<void(const ClipboardAnswer&)> done_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, targets_ = 0, incr_ = 0, property_ = 0;
    std::array<xcb_atom_t, FormatCount> formats_{};
    int nextFormat_ = 0;
    xcb_atom_t asked_ = 0;
    Step step_ = Step::Formats;
    QByteArray parts_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer deadline_;
    bool finished_ = false;
};

xcb_atom_t SelectionRequest::Intern(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool SelectionRequest::Start(int limitMs) {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) return false;
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screen.rem > 0; ++i)
        xcb_screen_next(&screen);
    if (screen.rem <= 0) return false;
    window_ = xcb_generate_id(connection_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    clipboard_ = Intern("CLIPBOARD");
    targets_ = Intern("TARGETS");
    incr_ = Intern("INCR");
    property_ = Intern("PIVELLA_CLIPBOARD");
    formats_ = {Intern("UTF8_STRING"), Intern("text/plain;charset=utf-8"), XCB_ATOM_STRING,
                Intern("text/plain")};
    if (clipboard_ == XCB_ATOM_NONE || targets_ == XCB_ATOM_NONE || property_ == XCB_ATOM_NONE)
        return false;

    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { Finish(std::nullopt); });
    deadline_.start(limitMs);
    notifier_ =
        new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadEvents(); });

    Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr));
    if (!owner || owner->owner == XCB_NONE) {
        // Nobody holds the clipboard: it is empty.
        QTimer::singleShot(0, this, [this] { Finish(QString()); });
        return true;
    }
    Ask(targets_);
    return true;
}

void SelectionRequest::Ask(xcb_atom_t target) {
    asked_ = target;
    xcb_convert_selection(connection_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

void SelectionRequest::ReadEvents() {
    while (!finished_) {
        Reply<xcb_generic_event_t> event(xcb_poll_for_event(connection_));
        if (!event) break;
        Handle(event.get());
    }
    if (!finished_ && xcb_connection_has_error(connection_) != 0) Finish(std::nullopt);
}

void SelectionRequest::Handle(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7F) {
    case XCB_SELECTION_NOTIFY:
        return OnNotify(reinterpret_cast<const xcb_selection_notify_event_t*>(event));
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (step_ == Step::Parts && change->window == window_ && change->atom == property_ &&
            change->state == XCB_PROPERTY_NEW_VALUE)
            OnPartAdded();
        return;
    }
    default:
        return;
    }
}

Reply<xcb_get_property_reply_t> SelectionRequest::TakeProperty() {
    // Read and deleted in one request: deleting it asks an owner that sends by parts for the
    // next one.
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         uint32_t(LargestText / 4 + 1)),
        nullptr));
}

void SelectionRequest::OnNotify(const xcb_selection_notify_event_t* notify) {
    if (notify->requestor != window_ || notify->selection != clipboard_ || step_ == Step::Parts)
        return;
    if (notify->property == XCB_NONE) {
        // Refused: without its list of formats, the text formats are asked one by one.
        return AskNextFormat({});
    }
    const Reply<xcb_get_property_reply_t> reply = TakeProperty();
    if (!reply) return Finish(std::nullopt);
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    if (step_ == Step::Formats) {
        QList<xcb_atom_t> offered;
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32)
            for (int i = 0; i + 4 <= length; i += 4)
                offered.append(*reinterpret_cast<const xcb_atom_t*>(bytes + i));
        return AskNextFormat(offered);
    }
    if (reply->type == incr_ && incr_ != XCB_ATOM_NONE) {
        step_ = Step::Parts;
        parts_.clear();
        return;
    }
    if (reply->bytes_after != 0) return Finish(QString()); // larger than any paste
    parts_ = QByteArray(bytes, length);
    OnPartAdded(); // ends at once: the text came whole
}

void SelectionRequest::OnPartAdded() {
    if (step_ == Step::Parts) {
        const Reply<xcb_get_property_reply_t> reply = TakeProperty();
        if (!reply) return Finish(std::nullopt);
        const int length = xcb_get_property_value_length(reply.get());
        if (length > 0) {
            if (parts_.size() + length > LargestText) return Finish(QString());
            parts_.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
            return; // more to come: the end is a part of no bytes
        }
    }
    const bool latin1 = asked_ == formats_[Latin1String];
    Finish(latin1 ? QString::fromLatin1(parts_) : QString::fromUtf8(parts_));
}

void SelectionRequest::AskNextFormat(const QList<xcb_atom_t>& offered) {
    const bool listed = step_ == Step::Formats && !offered.isEmpty();
    step_ = Step::Text;
    while (nextFormat_ < FormatCount) {
        const xcb_atom_t format = formats_[nextFormat_++];
        if (format == XCB_ATOM_NONE) continue;
        if (listed && !offered.contains(format)) continue;
        // Once the list has been read, one request is enough: the owner said what it has.
        if (listed) nextFormat_ = FormatCount;
        return Ask(format);
    }
    Finish(QString()); // no text in the clipboard
}

void SelectionRequest::Finish(const ClipboardAnswer& answer) {
    if (finished_) return;
    finished_ = true;
    deadline_.stop();
    if (notifier_ != nullptr) notifier_->setEnabled(false);
    // Told last: what it does (a message box) may run the event loop for a long while.
    const std::function<void(const ClipboardAnswer&)> done = std::move(done_);
    deleteLater();
    done(answer);
}

#endif

} // namespace

void RequestClipboardText(QObject* context, int limitMs,
                          std::function<void(const ClipboardAnswer&)> done) {
#ifdef PIVELLA_HAS_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        !QGuiApplication::clipboard()->ownsClipboard()) {
        auto* request = new SelectionRequest(context, done);
        if (request->Start(limitMs)) return;
        delete request;
    }
#else
    Q_UNUSED(context);
    Q_UNUSED(limitMs);
#endif
    AnswerFromQt(done);
}
