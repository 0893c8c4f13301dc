#include "output/printfunctions/amounts_in_words.h"

#include <algorithm>
#include <array>

namespace tavelorn {
namespace {

// The words are glued together without blanks, and a hundred is "jednosto": nothing can be written in front
// of an amount in words, nor between its words, without it showing.

/// The gender of what is counted, which decides the words of one and two.
enum class Gender { Feminine, Masculine, Neuter };

struct Words {
    const char* units[10];
    const char* teens[10];
    const char* tens[10];
    const char* hundreds[10]; ///< after the digit's word
    // One and two of each gender, the last pair inside a compound number ("dvacetjedna").
    const char* one[3];
    const char* two[3];
    const char* compoundOne[3];
    const char* compoundTwo[3];
    const char* minus;
};

const Words czech{
    {"", "jedna", "dvě", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"},
    {"deset", "jedenáct", "dvanáct", "třináct", "čtrnáct", "patnáct", "šestnáct", "sedmnáct", "osmnáct",
     "devatenáct"},
    {"", "", "dvacet", "třicet", "čtyřicet", "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"},
    {"", "", "stě", "sta", "sta", "set", "set", "set", "set", "set"},
    {"jedna", "jeden", "jedno"},
    {"dvě", "dva", "dvě"},
    {"jedna", "jeden", "jedno"},
    {"dvě", "dva", "dvě"},
    "mínus",
};

// Slovak writes a compound number the same way whatever it counts: "dvadsaťjeden eur".
const Words slovak{
    {"", "jedna", "dve", "tri", "štyri", "päť", "šesť", "sedem", "osem", "deväť"},
    {"desať", "jedenásť", "dvanásť", "trinásť", "štrnásť", "päťnásť", "šesťnásť", "sedemnásť", "osemnásť",
     "deväťnásť"},
    {"", "", "dvadsať", "tridsať", "štyridsať", "päťdesiat", "šesťdesiat", "sedemdesiat", "osemdesiat",
     "deväťdesiat"},
    {"", "", "sto", "sto", "sto", "sto", "sto", "sto", "sto", "sto"},
    {"jedna", "jeden", "jedno"},
    {"dve", "dva", "dve"},
    {"jeden", "jeden", "jeden"},
    {"dva", "dva", "dva"},
    "mínus",
};

const Words& wordsOf(Language language) {
    return language == Language::Slovak ? slovak : czech;
}

/// The three forms of a noun after a number: one, two to four, five and more.
using Forms = std::array<const char*, 3>;

enum Form { One, Few, Many };

/// How a number of 0 to 999 is followed by its noun: "jedna koruna", "dvě koruny", "pět korun".
Form formOf(int number) {
    return number == 1 ? One : number >= 2 && number <= 4 ? Few : Many;
}

struct Magnitude {
    Gender gender;
    Forms forms;
    const char* two; ///< the whole word of two of them, where it is not the number's and the plural's
};

struct Magnitudes {
    Magnitude thousands, millions, milliards;
};

const Magnitudes czechMagnitudes{
    {Gender::Masculine, {"tisíc", "tisíce", "tisíc"}, nullptr},
    {Gender::Masculine, {"milión", "milióny", "miliónů"}, nullptr},
    {Gender::Feminine, {"miliarda", "miliardy", "miliard"}, nullptr},
};

const Magnitudes slovakMagnitudes{
    {Gender::Masculine, {"tisíc", "tisíc", "tisíc"}, "dvetisíc"},
    {Gender::Masculine, {"milión", "milióny", "miliónov"}, nullptr},
    {Gender::Feminine, {"miliarda", "miliardy", "miliárd"}, nullptr},
};

/// What is counted and the words of it: crowns and their hundredths, or euros and cents.
struct Currency {
    Gender gender;
    Forms whole;
    Gender hundredthsGender;
    Forms hundredths;
};

const Currency czechCrowns{Gender::Feminine,
                           {"korunačeská", "korunyčeské", "korunčeských"},
                           Gender::Masculine,
                           {"haléř", "haléře", "haléřů"}};
const Currency slovakCrowns{Gender::Feminine,
                            {"korunaslovenská", "korunyslovenské", "korúnslovenských"},
                            Gender::Masculine,
                            {"halier", "haliere", "halierov"}};
const Currency euros{Gender::Neuter, {"euro", "eurá", "eur"}, Gender::Masculine, {"cent", "centy", "centov"}};

/// The words of a number of 0 to 999 that counts something of the gender.
QString numberWords(int number, Language language, Gender gender) {
    const Words& words = wordsOf(language);
    const int hundreds = number / 100, tens = number / 10 % 10, units = number % 10;
    const int kind = int(gender);
    QString text;
    if (hundreds == 1)
        text = "jednosto";
    else if (hundreds > 1)
        text = QString(words.units[hundreds]) + words.hundreds[hundreds];
    if (tens == 1)
        return text + words.teens[units];
    text += words.tens[tens];
    const bool compound = number > 20;
    if (units == 1)
        return text + (compound ? words.compoundOne[kind] : words.one[kind]);
    if (units == 2)
        return text + (compound ? words.compoundTwo[kind] : words.two[kind]);
    return text + words.units[units];
}

/// How the units group of an amount is followed by its currency. Czech counts the crowns by the last
/// digit ("dvacetdvěkorunyčeské") but by the teen itself from eleven to nineteen ("jedenáctkorunčeských");
/// Slovak by the whole number ("dvadsaťjedeneur").
Form currencyFormOf(int units, Language language) {
    if (language == Language::Slovak || units % 100 / 10 == 1)
        return formOf(units);
    return formOf(units % 10);
}

/// A group of three digits and the word of its magnitude.
QString magnitudeWords(int value, const Magnitude& magnitude, Language language) {
    const Form form = formOf(value);
    if (value == 2 && magnitude.two)
        return magnitude.two;
    return numberWords(value, language, magnitude.gender) + magnitude.forms[form];
}

QString inWords(Decimal amount, Language language, const Currency* currency) {
    const Decimal rounded = amount.rounded(2);
    const QString written = rounded.abs().toString(2);
    const QString whole = written.section(u'.', 0, 0);
    const int hundredths = written.section(u'.', 1).leftJustified(2, u'0').left(2).toInt();
    if (whole.size() > 12)
        return rounded.toString(2); // no magnitude word is left for it
    const qint64 integer = whole.toLongLong();
    const auto group = [integer](int index) {
        qint64 value = integer;
        for (int step = 0; step < index; ++step)
            value /= 1000;
        return int(value % 1000);
    };
    const Magnitudes& magnitudes = language == Language::Slovak ? slovakMagnitudes : czechMagnitudes;
    const int units = group(0);
    const Gender unitGender = currency ? currency->gender : Gender::Feminine;
    QString words = units == 0 ? QString() : numberWords(units, language, unitGender);
    if (currency && units != 0)
        words += currency->whole[currencyFormOf(units, language)];
    const Magnitude* higher[]{&magnitudes.thousands, &magnitudes.millions, &magnitudes.milliards};
    for (int index = 1; index <= 3; ++index) {
        const int value = group(index);
        if (value == 0)
            continue;
        const QString before = magnitudeWords(value, *higher[index - 1], language);
        words = before + (currency && words.isEmpty() ? QString(currency->whole[Many]) : words);
    }
    const Gender centGender = currency ? currency->hundredthsGender : Gender::Feminine;
    QString centWords = hundredths == 0 ? QString() : numberWords(hundredths, language, centGender);
    QString text;
    if (!currency)
        text = words + (!words.isEmpty() && !centWords.isEmpty() ? "," : "") + centWords;
    else
        text =
            words + (centWords.isEmpty() ? QString() : centWords + currency->hundredths[formOf(hundredths)]);
    // The sign is written out, so that a credit cannot be read as a debt.
    return rounded < 0 && !text.isEmpty() ? wordsOf(language).minus + text : text;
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
    hundreds = std::clamp(hundreds, 0, 9);
    QString text =
        hundreds == 1 ? QString("jednosto") : QString(words.units[hundreds]) + words.hundreds[hundreds];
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
