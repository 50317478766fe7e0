// tq_pseudo_translation IN.ts OUT.ts: the pseudo-translation of the panel, made from the English texts that
// lupdate found (IN.ts): every text in brackets, its letters accented and about 40 % longer, so that a cut-off,
// a text left out of translation or a text glued from pieces shows at a glance. Placeholders (%1, %L1, %n) and
// the semi marker "_Semi" stay as they are: the panel fills the one and matches the other.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>

namespace {

// One text to translate, with the name of the context it was found in. An empty comment means that
// the message has none.
struct Message {
    QString context;
    QString source;
    QString comment;
};

QString Accented(const QString& text)
{
    // The two strings are parallel: a letter's index in the first picks its replacement in the
    // second, so they must keep the same length and order. "Color" becomes "Çöļöŕ"; characters not
    // listed, such as digits and blanks, pass through.
    static const QString plain = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString accented = QStringLiteral("áƀçďéƒĝĥíĵķļḿñöþǫŕšţüṽŵẋýžÅƁÇĎÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ");
    QString result = text;
    for (QChar& c : result) {
        const int at = plain.indexOf(c);
        if (at >= 0)
            c = accented.at(at);
    }
    return result;
}

QString Pseudo(const QString& source)
{
    static const QRegularExpression kept(QStringLiteral("%L?[0-9]+|%n|_Semi"));
    QString text;
    int from = 0;
    // The text between two matches is accented and each match is copied as it is; from then moves
    // past the match.
    for (auto match = kept.globalMatch(source); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        text += Accented(source.mid(from, m.capturedStart() - from)) + m.captured();
        from = m.capturedEnd();
    }
    // The rest after the last match, or the whole source if nothing matched.
    text += Accented(source.mid(from));
    // Brackets, a blank and filler: 40 % more characters, at least four.
    static const QString filler = QStringLiteral("ļöŕéḿ íþšüḿ ďöļöŕ šíţ åḿéţ ");
    // Two fifths of the length, rounded up. The brackets and the blank use three of these
    // characters, and the minimum of four leaves at least one for filler. "Select Color" has 12
    // characters: (24 + 4) / 5 gives 5, so 2 are filler and the result is "[Šéļéçţ Çöļöŕ ļö]", 17
    // long.
    const int extra = std::max(4, (source.size() * 2 + 4) / 5);
    QString padding;
    while (padding.size() < extra - 3)
        padding += filler;
    padding.truncate(extra - 3);
    return QLatin1Char('[') + text + QLatin1Char(' ') + padding + QLatin1Char(']');
}

bool Read(const QString& path, QVector<Message>& messages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    // The loop also ends at malformed XML, which the return value then reports; messages read
    // before that point stay in the list.
    while (!xml.atEnd()) {
        xml.readNext();
        // A message is added at its end tag, when its source and comment have been read. Each
        // start tag makes a fresh Message, so a missing comment is not inherited from the message
        // before.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            messages.append(message);
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            message = Message{context, QString(), QString()};
        else if (xml.name() == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            message.comment = xml.readElementText();
    }
    return !xml.hasError();
}

bool Write(const QString& path, const QVector<Message>& messages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
    // Messages are not grouped: each gets a context element of its own, even if its neighbour has
    // the same context name.
    for (const Message& message : messages) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), message.context);
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), message.source);
        if (!message.comment.isEmpty())
            xml.writeTextElement(QStringLiteral("comment"), message.comment);
        xml.writeTextElement(QStringLiteral("translation"), Pseudo(message.source));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && file.error() == QFileDevice::NoError;
}

} // namespace

// Exit codes: 2 for a wrong number of arguments, 1 if reading or writing fails, 0 on success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tq_pseudo_translation IN.ts OUT.ts\n");
        return 2;
    }
    QVector<Message> messages;
    // An input without messages counts as a failure too. Reading is finished before Write opens
    // the output, so a failure here leaves an existing output file untouched.
    if (!Read(QString::fromLocal8Bit(argv[1]), messages) || messages.isEmpty()) {
        std::fprintf(stderr, "tq_pseudo_translation: no texts read from %s\n", argv[1]);
        return 1;
    }
    if (!Write(QString::fromLocal8Bit(argv[2]), messages)) {
        std::fprintf(stderr, "tq_pseudo_translation: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
