#include "records/RegistrationMail.h"

#include "records/FlowedText.h"
#include "records/HtmlText.h"
#include "records/JapaneseText.h"
#include "records/RegistrationAnswers.h"

// GLib names a member "signals", which Qt's keyword macro of that name would make "public".
#undef signals
#include <gmime/gmime.h>

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <unistd.h>

namespace userdb {

namespace {

void initGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// GLib's objects released when the scope ends.
template <typename T> struct Unref {
    T* object;
    ~Unref() {
        if (object) {
            g_object_unref(object);
        }
    }
};

QByteArray partBytes(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) {
        return {};
    }
    Unref<GMimeStream> memory{g_mime_stream_mem_new()};
    if (g_mime_data_wrapper_write_to_stream(content, memory.object) < 0) {
        return {};
    }
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.object));
    return QByteArray(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
}

bool isParameter(GMimeObject* object, const char* name, const char* value) {
    const char* given = g_mime_object_get_content_type_parameter(object, name);
    return given && g_ascii_strcasecmp(given, value) == 0;
}

// Whether a part may hold the form: plain text, or a text file attached under any type.
bool mayHoldForm(GMimeObject* object) {
    if (!GMIME_IS_PART(object)) {
        return false;
    }
    GMimeContentType* type = g_mime_object_get_content_type(object);
    if (g_mime_content_type_is_type(type, "text", "plain")) {
        return true;
    }
    const char* fileName = g_mime_part_get_filename(GMIME_PART(object));
    return fileName && QString::fromUtf8(fileName).endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
}

QString decodedText(GMimeObject* object) {
    const QByteArray bytes = partBytes(GMIME_PART(object));
    const char* charset = g_mime_object_get_content_type_parameter(object, "charset");
    return decodeJapaneseText(bytes, charset ? QByteArrayView(charset) : QByteArrayView()).text;
}

// The From address as its owner types it. GMime gives up on an address that breaks RFC 5322 as
// Japanese phones' do ("taro..yamada.@docomo.ne.jp"), or gives it quoted: the address in the
// field's own text is taken then.
QString fromAddress(GMimeMessage* message) {
    InternetAddressList* from = g_mime_message_get_from(message);
    const int count = from ? internet_address_list_length(from) : 0;
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(from, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            const QString parsed = firstMailAddress(
                QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address))));
            if (!parsed.isEmpty()) {
                return parsed;
            }
        }
    }
    GMimeHeader* header =
        g_mime_header_list_get_header(g_mime_object_get_header_list(GMIME_OBJECT(message)), "From");
    const char* raw = header ? g_mime_header_get_raw_value(header) : nullptr;
    return raw ? firstMailAddress(QString::fromUtf8(raw)) : QString();
}

// The texts that may hold the form, each with the sender of the message it belongs to: empty for
// the message read, the From of a message forwarded inside it (as message/rfc822).
struct CollectedTexts {
    QStringList texts, senders;
    QStringList htmlTexts, htmlSenders;
};

// The texts of a part and of the parts inside it, in their order: a multipart's parts, and the
// body of a forwarded message (message/rfc822), which GMime's own walk does not enter. The HTML
// parts' texts are kept apart: a mailer that sends HTML only has the form nowhere else.
void collectTexts(GMimeObject* object, const QString& sender, CollectedTexts& collected) {
    if (!object) {
        return;
    }
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
            collectTexts(g_mime_multipart_get_part(multipart, i), sender, collected);
        }
    } else if (GMIME_IS_MESSAGE_PART(object)) {
        if (GMimeMessage* forwarded = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))) {
            collectTexts(g_mime_message_get_mime_part(forwarded), fromAddress(forwarded), collected);
        }
    } else if (mayHoldForm(object)) {
        QString text = decodedText(object);
        if (isParameter(object, "format", "flowed")) {
            text = unflowedText(text, isParameter(object, "delsp", "yes"));
        }
        collected.texts.append(text);
        collected.senders.append(sender);
    } else if (GMIME_IS_PART(object) &&
               g_mime_content_type_is_type(g_mime_object_get_content_type(object), "text", "html")) {
        collected.htmlTexts.append(textOfHtml(decodedText(object)));
        collected.htmlSenders.append(sender);
    }
}

// The subject as its writer meant it. A mailer of old Japanese phones and programs writes it in
// raw ISO-2022-JP or Shift_JIS instead of encoded words, which GMime leaves as escape sequences or
// reads as Latin-1: those bytes are read as Japanese text, as a body without a charset is.
QString subjectOf(GMimeMessage* message) {
    GMimeHeader* header =
        g_mime_header_list_get_header(g_mime_object_get_header_list(GMIME_OBJECT(message)), "Subject");
    const char* raw = header ? g_mime_header_get_raw_value(header) : nullptr;
    const QByteArrayView bytes(raw ? raw : "");
    const bool rawJapanese =
        std::any_of(bytes.begin(), bytes.end(), [](char b) { return b == 0x1B || (b & 0x80) != 0; });
    if (!rawJapanese) {
        const char* subject = g_mime_message_get_subject(message);
        return subject ? QString::fromUtf8(subject) : QString();
    }
    QString text = decodeJapaneseText(bytes).text;
    static const QRegularExpression folding(QStringLiteral("\\r?\\n[ \\t]+"));
    return text.replace(folding, QStringLiteral(" ")).trimmed();
}

RegistrationSource messageSource(GMimeMessage* message, const QString& name) {
    RegistrationSource source;
    // The plain texts first: where a mail has both, the form is taken from them (the HTML of a
    // multipart/alternative says the same, less exactly).
    CollectedTexts collected;
    collectTexts(g_mime_message_get_mime_part(message), QString(), collected);
    source.texts = collected.texts + collected.htmlTexts;
    source.senders = collected.senders + collected.htmlSenders;
    source.subject = subjectOf(message);
    source.name = source.subject.isEmpty() ? name : QStringLiteral("%1「%2」").arg(name, source.subject);
    source.fromAddress = fromAddress(message);
    return source;
}

} // namespace

namespace {

std::vector<RegistrationSource> readMessagesOf(GMimeStream* stream, qint64 total, const QString& fileName,
                                               bool mailbox, const ReadingProgress& progress) {
    std::vector<RegistrationSource> sources;
    Unref<GMimeParser> parser{g_mime_parser_new_with_stream(stream)};
    g_mime_parser_set_format(parser.object, mailbox ? GMIME_FORMAT_MBOX : GMIME_FORMAT_MESSAGE);
    int number = 0;
    while (!g_mime_parser_eos(parser.object)) {
        Unref<GMimeMessage> message{g_mime_parser_construct_message(parser.object, nullptr)};
        ++number;
        const QString name = mailbox ? QStringLiteral("%1 %2 通目").arg(fileName).arg(number) : fileName;
        if (!message.object) {
            // GMime stops for good where a mailbox breaks its rules (a body's "From " line left
            // unescaped by the program that wrote it): the mails after it are said to be lost.
            if (mailbox) {
                sources.push_back(
                    {name,
                     {},
                     {},
                     QStringLiteral("ここから後のメールは、メールボックスの形が崩れていて読めません。"),
                     {},
                     {}});
            }
            break;
        }
        sources.push_back(messageSource(message.object, name));
        if (!mailbox) {
            break;
        }
        if (progress && !progress(g_mime_parser_tell(parser.object), total)) {
            break;
        }
    }
    return sources;
}

} // namespace

std::vector<RegistrationSource> readMailMessages(QByteArrayView bytes, const QString& fileName, bool mailbox,
                                                 const ReadingProgress& progress) {
    initGMime();
    Unref<GMimeStream> stream{g_mime_stream_mem_new_with_buffer(bytes.data(), std::size_t(bytes.size()))};
    return readMessagesOf(stream.object, bytes.size(), fileName, mailbox, progress);
}

std::vector<RegistrationSource> readMailFile(QFile& file, const QString& fileName, bool mailbox,
                                             const ReadingProgress& progress) {
    initGMime();
    // A descriptor of GMime's own, which it closes when the stream goes; the parser keeps only
    // where each part lies and reads a part when its text is asked for.
    const int descriptor = ::dup(file.handle());
    if (descriptor < 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        return {{fileName, {}, {}, QStringLiteral("読み込めません（%1）。").arg(reason), {}, {}}};
    }
    // The copy shares the file's position, wherever the look at its start left it.
    ::lseek(descriptor, 0, SEEK_SET);
    Unref<GMimeStream> stream{g_mime_stream_fs_new_with_bounds(descriptor, 0, -1)};
    return readMessagesOf(stream.object, file.size(), fileName, mailbox, progress);
}

} // namespace userdb
