// The libFuzzer target of `tools/fuzz settings`: the settings files as a hand may have edited them. The first
// byte chooses the reader of the rest: a tagged file such as tavelorn.ini, into which a setting is then
// stored, or the lines of BPPOLE.SET, which the payment order's list reads per paid module. A crash, a stored
// setting that does not read back or that changes the file before its own entry, a store that is not stable,
// or a line of BPPOLE.SET taken that does not apply is a finding.

#include "bank/orders/list_settings.h"
#include "fuzz/fuzz_input.h"
#include "platform/values/tagged_text.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"settings"};

/// The key is the input's first line, the file the rest; the value the key's, told backwards.
void store(const QString& input) {
    const QString key = input.section(u'\n', 0, 0).left(20);
    const QString file = input.section(u'\n', 1);
    const QString before = taggedText(file, key);
    QString value = before;
    std::reverse(value.begin(), value.end());
    for (const QString& stored : {value, QString("heslo"), QString()}) {
        const std::optional<QString> changed = withTaggedText(file, key, stored);
        if (!changed)
            continue;
        if (taggedText(*changed, key) != stored)
            finding("a stored setting that does not read back");
        const qsizetype opened = file.indexOf("<" + key.trimmed() + ">", 0, Qt::CaseInsensitive);
        const qsizetype kept = opened < 0 ? file.size() : opened;
        if (!changed->startsWith(QStringView(file).left(kept)))
            finding("a store that changes the file before its entry");
        if (withTaggedText(*changed, key, stored) != changed)
            finding("a second store of the same setting that changes the file");
    }
}

void listSettings(const QString& input) {
    const QStringList lines = input.split(u'\n');
    for (const QString module : {"FP", "F", "OP", ""}) {
        const std::optional<ListSettings> settings = listSettingsFor(lines, module);
        if (!settings)
            continue;
        if (module.isEmpty() || settings->line < 1 || settings->line > lines.size())
            finding("a line of no module, or of no number");
        const QString line = lines[settings->line - 1].left(1024);
        if (!line.startsWith(module) || line.count(u'|') < 4)
            finding("a line taken that does not apply");
        if (const std::optional<int> columns = settings->columns(); columns && *columns <= 0)
            finding("a list of no columns");
        for (const QString& field :
             {settings->count, settings->widths, settings->select, settings->condition}) {
            if (field.contains(u'\n'))
                finding("a field past its line");
        }
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    return fuzz::withChoice(data, size, [](std::uint8_t choice, const QByteArray& rest) {
        if (choice % 2 == 0)
            store(QString::fromUtf8(rest));
        else
            listSettings(QString::fromUtf8(rest));
    });
}
