#include "browser/AddressUrl.h"

#include <QTest>

using browser::addressToUrl;

// What a navigation to an address sends: escapes the encoders made stay as they are.
class AddressUrlTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addressToUrl_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("url");

        QTest::newRow("escapes of reserved and non-UTF-8 bytes stay")
            << "http://h.test/wiki/%E3%81%82?q=%82%A0%2B%26%3D%25%2F%23%3F&x=1"
            << QByteArray("http://h.test/wiki/%E3%81%82?q=%82%A0%2B%26%3D%25%2F%23%3F&x=1");
        QTest::newRow("escaping twice stays twice")
            << "http://h.test/s?q=%2582%25A0" << QByteArray("http://h.test/s?q=%2582%25A0");
        QTest::newRow("plus and blank-as-plus stay")
            << "http://h.test/s?q=a+b%2Bc" << QByteArray("http://h.test/s?q=a+b%2Bc");
        QTest::newRow("a stray percent does not spoil the escapes beside it")
            << "http://h.test/s?q=100%&w=%E8%BE%9E"
            << QByteArray("http://h.test/s?q=100%25&w=%E8%BE%9E");
        QTest::newRow("percent with one hex digit at the end")
            << "http://h.test/s?q=%E3%4" << QByteArray("http://h.test/s?q=%E3%254");
        QTest::newRow("raw Japanese text becomes UTF-8 escapes")
            << QStringLiteral("http://h.test/s?q=辞書")
            << QByteArray("http://h.test/s?q=%E8%BE%9E%E6%9B%B8");
        QTest::newRow("a blank inside becomes %20")
            << "http://h.test/s?q=a b" << QByteArray("http://h.test/s?q=a%20b");
        QTest::newRow("no scheme: read as http")
            << "so.youku.com/search_video/q_%E3%81%82"
            << QByteArray("http://so.youku.com/search_video/q_%E3%81%82");
        QTest::newRow("host and port without scheme")
            << "localhost:8080/x?q=%82%A0" << QByteArray("http://localhost:8080/x?q=%82%A0");
        QTest::newRow("numeric host without scheme")
            << "127.0.0.1:8080/a" << QByteArray("http://127.0.0.1:8080/a");
        QTest::newRow("surrounding blanks are dropped")
            << "  http://h.test/  " << QByteArray("http://h.test/");
        QTest::newRow("about:blank keeps its scheme") << "about:blank" << QByteArray("about:blank");
        QTest::newRow("the start page") << "lexorra2://home/Lexorra2pro_LOGO.html"
                                        << QByteArray("lexorra2://home/Lexorra2pro_LOGO.html");
    }

    // What can't be a URL gives none, rather than one that the engine reads in parts.
    void addressThatIsNoUrl_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("a host with a blank") << "http://a b/x";
        QTest::newRow("a host with characters of no host")
            << QString::fromUtf8("  http://\xe6\x97\xa5\xe6\x9c\xac\xd2\x95\x8f\xd0/x");
        QTest::newRow("a port out of range") << "http://h.test:99999/";
        QTest::newRow("an open bracket") << "http://[::1/";
        QTest::newRow("a host and a port that is no number") << "localhost:8%3800/";
    }

    void addressThatIsNoUrl() {
        QFETCH(QString, address);
        const QUrl u = browser::addressToUrl(address);
        QVERIFY2(u.isEmpty(), u.toEncoded().constData());
    }

    void addressToUrl() {
        QFETCH(QString, address);
        QFETCH(QByteArray, url);
        const QUrl u = browser::addressToUrl(address);
        QVERIFY2(u.isValid(), qPrintable(u.errorString()));
        QCOMPARE(u.toEncoded(), url);
    }

    // What the status bar shows of an address being opened.
    void addressForReading_data() {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("shown");

        QTest::newRow("escaped UTF-8 text is shown as text")
            << QByteArray("http://h.test/wiki/%E8%BE%9E%E6%9B%B8?q=%E3%81%82%20b")
            << QStringLiteral("http://h.test/wiki/辞書?q=あ b");
        QTest::newRow("a Japanese host in its own letters")
            << QByteArray("http://xn--wgv71a119e.jp/") << QStringLiteral("http://日本語.jp/");
        QTest::newRow("escaped delimiters stay, so the address still says where it goes")
            << QByteArray("http://h.test/s?q=a%2Bb%26c%3Dd%25")
            << QStringLiteral("http://h.test/s?q=a%2Bb%26c%3Dd%25");
        QTest::newRow("bytes of Shift_JIS stay escaped")
            << QByteArray("http://h.test/s?q=%82%A0") << QStringLiteral("http://h.test/s?q=%82%A0");
        QTest::newRow("no password")
            << QByteArray("http://me:secret@h.test/") << QStringLiteral("http://me@h.test/");
    }

    void addressForReading() {
        QFETCH(QByteArray, url);
        QFETCH(QString, shown);
        QCOMPARE(browser::addressForReading(QUrl::fromEncoded(url)), shown);
    }
};

QTEST_GUILESS_MAIN(AddressUrlTest)
#include "AddressUrlTest.moc"
