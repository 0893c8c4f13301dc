/*
 * Ties the code of each standard kind to the function that writes it. One static table serves both
 * the list offered to the user and the lookup by code, so a kind added there appears in both. The
 * small factories bring writers with different parameters to one signature.
 */
#include "output/saving/standard_kinds.h"

#include "output/saving/output_writers.h"

#include <functional>

namespace tavelorn {
namespace {

using Writer = std::function<QByteArray(const OutputTable&, const OutputOptions&)>;

struct StandardKind {
    OutputKind kind;
    Writer write;
};

// The version is bound when the table is built, so one writer serves several kinds.
Writer lotus(LotusVersion version) {
    return [version](const OutputTable& table, const OutputOptions& options) {
        return lotusFile(table, version, options.codePage);
    };
}

Writer dbf(DbfVariant variant) {
    return [variant](const OutputTable& table, const OutputOptions& options) {
        return dbfFile(table, variant, options.codePage);
    };
}

// For writers that need nothing from the options but the code page.
Writer plain(QByteArray (*write)(const OutputTable&, int)) {
    return [write](const OutputTable& table, const OutputOptions& options) {
        return write(table, options.codePage);
    };
}

// The order here is the order in which the kinds are listed. Codes must differ, because the lookup
// takes the first match. WK1 and WR1 write the same Lotus version and differ only in caption and
// extension.
const std::vector<StandardKind>& kinds() {
    static const std::vector<StandardKind> kinds{
        {{"Tabulka DBF", "", "DBF"}, dbf(DbfVariant::Own)},
        {{"Tabulka dBASE III", "DBF3", "DBF"}, dbf(DbfVariant::Oldest)},
        {{"Tabulka DBF 2.x", "DBF2", "DBF"}, dbf(DbfVariant::Second)},
        {{"Microsoft Excel v. 2.0", "XLS", "XLS"}, plain(&excel2File)},
        {{"Microsoft Excel v. 5.0", "XL5", "XLS"}, plain(&excel5File)},
        {{"Text s pevnou délkou (SDF)", "SDF", "TXT"}, plain(&sdfText)},
        {{"Text s oddělovačem", delimitedKind, "TXT"},
         [](const OutputTable& table, const OutputOptions& options) {
             // Written out as its own lambda because this writer takes the separator as well.
             return delimitedText(table, options.separator, options.codePage);
         }},
        {{"DIF formát", "DIF", "DIF"}, plain(&difFile)},
        {{"Microsoft Multiplan", "MOD", "MOD"}, plain(&multiplanFile)},
        {{"Lotus 1-2-3 v. 1.a", "WKS", "WKS"}, lotus(LotusVersion::Wks)},
        {{"Lotus 1-2-3 v. 2.X", "WK1", "WKS"}, lotus(LotusVersion::Wk1)},
        {{"Lotus Symphony v. 1.0", "WRK", "WRK"}, lotus(LotusVersion::Wrk)},
        {{"Lotus Symphony v. 1.1, 1.2", "WR1", "WRK"}, lotus(LotusVersion::Wk1)},
    };
    return kinds;
}

} // namespace

const std::vector<OutputKind>& standardOutputKinds() {
    // Built on the first call and kept from then on, so callers may hold the reference.
    static const std::vector<OutputKind> listed = [] {
        std::vector<OutputKind> listed;
        for (const StandardKind& kind : kinds())
            listed.push_back(kind.kind);
        return listed;
    }();
    return listed;
}

QByteArray standardOutput(const QString& code, const OutputTable& table, const OutputOptions& options) {
    // The comparison is exact: case and blanks count, and an empty code finds the first kind.
    for (const StandardKind& kind : kinds())
        if (kind.kind.code == code)
            return kind.write(table, options);
    throw Error(QString("Typ výstupu %1 není mezi standardními.").arg(code));
}

} // namespace tavelorn
