// Reading the clipboard's text without waiting on its owner. On X11 the clipboard is the
// CLIPBOARD selection, held by another program that has to answer each request; Qt's own
// reading blocks the window until it answers or 5 seconds pass, three times for one text
// (15 s for a program that never answers). Here the request goes on its own connection to the
// X server, watched by the event loop: the window keeps repainting and answering meanwhile, and
// an owner that has not answered within the time given counts as not answering.
//
// The formats the owner offers are read first (TARGETS), then the text in the first of UTF-8
// ("UTF8_STRING", "text/plain;charset=utf-8") or Latin-1 ("STRING") that it offers, large texts
// by parts (INCR). Where the program does not run on X11 (Wayland, the offscreen platform of
// the tests), or owns the clipboard itself, Qt's own clipboard answers at once.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

// The answer: the clipboard's plain text (empty when it holds none, or no text), or nullopt
// when its owner did not answer in time.
using ClipboardAnswer = std::optional<QString>;

// Asks for the clipboard's text; `done` is called once: from the event loop when the request
// goes to the owner on the X server, at once when Qt's clipboard answers. Nothing is called once
// `context` is gone.
void RequestClipboardText(QObject* context, int limitMs,
                          std::function<void(const ClipboardAnswer&)> done);

// How long a paste waits for the clipboard's owner.
inline constexpr int ClipboardAnswerLimitMs = 1000;
