// The libFuzzer target of `tools/fuzz mail`. Each input is the text of a received message as a mailbox may
// hand it over: headers folded or not, encoded words of any charset and encoding, parts nested in parts with
// boundaries that lie or never close, base64 and quoted-printable that are damaged. A crash, an exception,
// or an attachment whose name could lead out of the folder that it is saved into is a finding.

#include "fuzz/fuzz_input.h"
#include "platform/mail/received_message.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"mail"};

void read(const QByteArray& text) {
    const mail::ReceivedMessage message = mail::readMessage(text);
    for (const mail::Attachment& attachment : message.attachments) {
        const QString& name = attachment.name;
        if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == "." || name == "..")
            finding("an attachment whose name leads elsewhere");
        if (attachment.content.size() > text.size())
            finding("an attachment longer than the message");
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavelorn::read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
