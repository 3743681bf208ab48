// The mail link: every part arrives in the mail program as given, whatever it contains.
#include "toolbox/MailTo.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The cases carry characters with URL meaning: '?', '#', '&', '=', '%', '+', a blank, a newline
// and a non-ASCII letter. An address containing "?cc=" or a subject containing "&body=" must add
// no query item and no fragment.
TEST(MailTo, PartsSurviveTheUrlUnchanged) {
    struct Case {
        QString address, subject, body;
    } cases[] = {
        {QStringLiteral("support@example.org"), QStringLiteral("Pivella Version 1.0.0.0"), {}},
        {QStringLiteral("a?cc=evil@x.org#frag@example.org"),
         QStringLiteral("x&body=injected&cc=evil@x.org"), QStringLiteral("100% = 1+1 ; é\nfin")},
        {QStringLiteral("a b@example.org"), QStringLiteral("#?&=%20+"), QStringLiteral("&")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.toStdString());
        const QUrl url = MailToUrl(c.address, c.subject, c.body);
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        // Decoding the path gives back the whole address, so the '?' and '#' inside it were
        // escaped rather than read as URL syntax.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), c.address);
        EXPECT_TRUE(url.fragment().isEmpty());
        const QUrlQuery query(url);
        // There are always exactly the two items, subject and body, even when the body is empty or
        // a part contains "&".
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), c.subject);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), c.body);
        // Blanks travel as %20: mail programs read '+' literally.
        EXPECT_FALSE(url.toString(QUrl::FullyEncoded).contains(u' '));
    }
}

TEST(MailTo, SendHandsTheUrlToTheOpener) {
    QList<QUrl> opened;
    // SendMailTo builds the same URL as MailToUrl and passes it to the opener callback exactly
    // once.
    SendMailTo(QStringLiteral("support@example.org"), QStringLiteral("Pivella 1.0"), {},
               [&](const QUrl& url) { opened.append(url); });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0],
              MailToUrl(QStringLiteral("support@example.org"), QStringLiteral("Pivella 1.0"), {}));
}

} // namespace
