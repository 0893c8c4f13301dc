#include "output/printfunctions/amounts_in_words.h"

namespace tavelorn {
namespace {

struct Words {
    const char* units[10];
    const char* teens[10];
    const char* tens[10];
    const char* fewHundreds; ///< after 2 to 4
    const char* manyHundreds;
    // Thousands and millions: one, two, three or four, more.
    const char* thousands[4];
    const char* millions[4];
};

const Words czech{
    {"", "jedna", "dvě", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"},
    {"deset", "jedenáct", "dvanáct", "třináct", "čtrnáct", "patnáct", "šestnáct", "sedmnáct", "osmnáct",
     "devatenáct"},
    {"", "", "dvacet", "třicet", "čtyřicet", "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"},
    "sta",
    "set",
    {"jedentisíc", "dvatisíce", "tisíce", "tisíc"},
    {"jedenmilión", "dvamilióny", "milióny", "miliónů"},
};

const Words slovak{
    {"", "jedna", "dve", "tri", "štyri", "päť", "šesť", "sedem", "osem", "deväť"},
    {"desať", "jedenásť", "dvanásť", "trinásť", "štrnásť", "päťnásť", "šesťnásť", "sedemnásť", "osemnásť",
     "deväťnásť"},
    {"", "", "dvadsať", "tridsať", "štyridsať", "päťdesiat", "šesťdesiat", "sedemdesiat", "osemdesiat",
     "deväťdesiat"},
    "sto",
    "sto",
    {"jedentisíc", "dvetisíc", "tisíc", "tisíc"},
    {"jedenmilión", "dvamilióny", "milióny", "miliónov"},
};

const Words& wordsOf(Language language) {
    return language == Language::Slovak ? slovak : czech;
}

/// The words of a currency: for one, for two to four, for more, then the same of its hundredths.
struct Currency {
    const char* whole[3];
    const char* hundredths[3];
};

const Currency czechCrowns{{"korunačeská", "korunyčeské", "korunčeských"}, {"haléř", "haléře", "haléřů"}};
const Currency slovakCrowns{{"korunaslovenská", "korunyslovenské", "korunslovenských"},
                            {"halier", "haliere", "halierov"}};
const Currency euros{{"Euro", "Eurá", "Eur"}, {"cent", "centy", "centov"}};

/// 0 for one, 1 for two to four, 2 for the rest.
int formOf(int number) {
    return number == 1 ? 0 : number >= 2 && number <= 4 ? 1 : 2;
}

/// A group of three digits and the word of its magnitude: 1 thousands, 2 millions, 3 milliards.
QString groupWords(int value, int magnitude, Language language) {
    const Words& words = wordsOf(language);
    const QString number = TranslS(value / 100, value / 10 % 10, value % 10, language);
    const int form = value == 1 ? 0 : value == 2 ? 1 : value <= 4 ? 2 : 3;
    switch (magnitude) {
    case 1: return form < 2 ? QString(words.thousands[form]) : number + words.thousands[form];
    case 2: return form < 2 ? QString(words.millions[form]) : number + words.millions[form];
    default: return value == 1 ? QString("jednamiliarda") : number + (value <= 4 ? "miliardy" : "miliard");
    }
}

QString inWords(Decimal amount, Language language, const Currency* currency) {
    // Written with two decimals, every character that is no digit counts as 0, as the minus sign.
    const QString written = amount.rounded(2).abs().toString(2);
    const QString whole = written.section(u'.', 0, 0);
    const QString cents = written.section(u'.', 1).leftJustified(2, u'0');
    if (whole.size() > 12)
        return written; // no magnitude word is left for it
    const auto digit = [&](int fromRight) {
        const qsizetype at = whole.size() - 1 - fromRight;
        return at >= 0 && whole[at].isDigit() ? whole[at].digitValue() : 0;
    };
    QString words;
    for (int group = 0; group * 3 < whole.size(); ++group) {
        const int value = digit(group * 3 + 2) * 100 + digit(group * 3 + 1) * 10 + digit(group * 3);
        if (group == 0) {
            words = TranslS(value / 100, value / 10 % 10, value % 10, language);
            if (currency && !words.isEmpty())
                words += currency->whole[formOf(value % 10)];
            continue;
        }
        if (value == 0)
            continue;
        const QString higher = groupWords(value, group, language);
        words = higher + (currency && words.isEmpty() ? QString(currency->whole[2]) : words);
    }
    const int hundredths = cents.left(2).toInt();
    QString centWords = TranslS(0, hundredths / 10, hundredths % 10, language);
    if (!currency)
        return words + (!words.isEmpty() && !centWords.isEmpty() ? "," : "") + centWords;
    if (!centWords.isEmpty())
        centWords += currency->hundredths[formOf(hundredths)];
    return words + centWords;
}

} // namespace

QString TranslJ(int digit, Language language) {
    return wordsOf(language).units[std::clamp(digit, 0, 9)];
}

QString TranslD(int digit, Language language) {
    return wordsOf(language).teens[std::clamp(digit, 0, 9)];
}

QString TranslS(int hundreds, int tens, int units, Language language) {
    const Words& words = wordsOf(language);
    QString text;
    if (hundreds == 1)
        text = "jednosto";
    else if (hundreds >= 2 && hundreds <= 9)
        text = TranslJ(hundreds, language) + (hundreds <= 4 ? words.fewHundreds : words.manyHundreds);
    if (tens == 1)
        return text + TranslD(units, language);
    return text + words.tens[std::clamp(tens, 0, 9)] + TranslJ(units, language);
}

QString SlovCast(Decimal amount) {
    return inWords(amount, Language::Czech, nullptr);
}

QString CZSlovCast(Decimal amount) {
    return inWords(amount, Language::Czech, &czechCrowns);
}

QString SKSlovCast(Decimal amount, bool euro) {
    return inWords(amount, Language::Slovak, euro ? &euros : &slovakCrowns);
}

QString CZSLOVMESIC(Date date) {
    static const char* const months[]{"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                      "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    return date.isEmpty() ? QString() : QString(months[date.month() - 1]);
}

} // namespace tavelorn
