// The libFuzzer target of `tools/fuzz firms`: the input is an answer of the business register's look-up by
// company number, or a text that a user copied from a register extract, as UTF-8. A crash, a value that runs
// past its line, or a firm read from an answer that holds no firm, is a finding.

#include "fuzz/fuzz_input.h"
#include "partners/register_answer.h"

namespace {

constexpr tavelorn::fuzz::Findings finding{"firm register"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    const QString text = fuzz::inputText(data, size);
    if (readRegisterAnswer(text, false) && !text.contains("<D:ZAU>", Qt::CaseInsensitive))
        finding("a firm without D:ZAU");
    readRegisterAnswer(text, true);
    if (const std::optional<FirmDetails> firm = readFirmText(text)) {
        for (const std::optional<QString>& value : {firm->name, firm->street, firm->town, firm->postcode,
                                                    firm->country, firm->companyNumber, firm->vatNumber}) {
            if (value && (value->contains(u'\r') || value->contains(u'\n')))
                finding("a value past its line");
        }
    }
    return 0;
}
