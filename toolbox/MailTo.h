// Opening a new mail message in the user's mail program.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// "mailto:" + address with the subject and body as query items, every part percent-encoded,
// so no character of a part can add or change another part.
QUrl MailToUrl(const QString& address, const QString& subject, const QString& body);

// How a URL is handed over: empty, to the desktop (QDesktopServices::openUrl). Tests give their
// own, which must never open anything.
using UrlOpener = std::function<void(const QUrl&)>;

// Asks the desktop (or `opener`) to open MailToUrl(address, subject, body); nothing is reported
// when no mail program is registered.
void SendMailTo(const QString& address, const QString& subject, const QString& body,
                const UrlOpener& opener = {});
