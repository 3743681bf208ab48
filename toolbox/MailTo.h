// Opening a new mail message in the user's mail program.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// "mailto:" + address with the subject and body as query items, every part percent-encoded,
// so no character of a part can add or change another part.
QUrl MailToUrl(const QString& address, const QString& subject, const QString& body);

// Asks the desktop to open MailToUrl(address, subject, body); nothing is reported when no
// mail program is registered.
void SendMailTo(const QString& address, const QString& subject, const QString& body);

// Replaces how URLs are handed to the desktop (QDesktopServices::openUrl by default);
// an empty function restores the default. For tests, which must never open anything.
void SetUrlOpener(std::function<void(const QUrl&)> opener);
