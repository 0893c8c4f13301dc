// The libFuzzer target of `tools/fuzz shopmail`: the input is the text of a mail from the web shop, as UTF-8.
// A crash, a line longer than the reader cuts them, an item number beyond eight digits or a customer key that
// the reader does not know is a finding.

#include "exchange/webshop/shop_mail.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr tavelorn::fuzz::Findings finding{"shop mail"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    const QString text = fuzz::inputText(data, size);
    for (const QString& line : shopMailLines(text)) {
        if (line.size() > 1024 || line.contains(u'\n'))
            finding("a line longer than its cut");
    }
    const ShopMail mail = readShopMail(text);
    for (const auto& [key, value] : mail.customer) {
        if (!shopCustomerKeys().contains(key) || value.contains(u'\n'))
            finding("a customer's datum of no key");
    }
    for (const ShopMailLine& line : mail.order) {
        if (line.number < 0 || line.number > 99999999)
            finding("an item number beyond eight digits");
        if (line.kind == ShopMailLine::Kind::Partner && line.key != u"ID=" && line.key != u"YKID=")
            finding("a partner line of another key");
    }
    return 0;
}
