// The wire materials' codes and specification texts, built from their elements and read back by position.

#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "wire/codes/code_width.h"
#include "wire/codes/specification_text.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/material_lists.h"

#include <gmock/gmock.h>

#include <functional>

namespace tavelorn::wirecode {
namespace {

// Builds wire codes and batch texts from their elements, compares them with exact strings, and
// reads elements back from fixed character positions. Most tests are tables run in a loop, with
// the row's name or text added to a failure message. Codes come first, then texts, then one
// example in which a code's grade feeds a text. The last test measures finished codes against the
// width of the field that must hold them, and is the only one that needs a firm.
struct Form {
    const char* name;
    // Called only when the loop reaches the row, so builders with different parameters share one
    // signature.
    std::function<QString()> build;
    const char* code;
};

TEST(WireCode, BuildsEveryForm) {
    // Suffixes are carried over from the input. Drawing from a coil takes ZN from behind the first
    // five characters of K0800ZN and adds TR, but without a type neither appears. The single plant
    // given a diameter of 0 takes 0200 from the input H0200K0600ZN. An extruded code drops the G
    // of GPE; a bare G leaves two blanks, so that ZN stays at position 12, where extrudedSuffixOf
    // finds it.
    const Form forms[] = {
        {"rod", [] { return rodCode(5.5_d, "C9D"); }, "V0550C9D"},
        {"rod of a grade longer than ten", [] { return rodCode(5.5_d, "C9D-SPECIAL"); }, "V0550C9D-SPECIAL"},
        {"coil", [] { return coilCode("H", 2_d, "K0800", "TR"); }, "H0200K0800TR"},
        {"coil of a longer winding", [] { return coilCode("H", 2_d, "K08000", "TR"); }, "H0200K08000TR"},
        {"coil from stock", [] { return coilCode("H", 2_d, "K0800TRZN"); }, "H0200K0800TRZN"},
        {"drawn from rod", [] { return drawnCode("H", 2_d, "K0800", "", "TR"); }, "H0200K0800TR"},
        {"drawn from a coil", [] { return drawnCode("H", 1.2_d, "K0600", "K0800ZN", "TR"); },
         "H0120K0600ZNTR"},
        {"drawn without a type", [] { return drawnCode("H", 1.2_d, "K0600", "K0800", ""); }, "H0120K0600"},
        {"galvanised", [] { return galvanisedCode("H", 2_d, "K0800", "ZN"); }, "H0200K0800ZN"},
        {"annealed semi-product", [] { return annealedCode("K0200K0800TRP   "); }, "K0200K0800TR"},
        {"annealed rod of a grade in P", [] { return annealedCode("V0550C9DP"); }, "V0550C9D"},
        {"annealed other", [] { return annealedCode("K0200K0800TR"); }, "K0200K0800TR"},
        {"single plant from a coil",
         [] { return singlePlantCode("H", 1.5_d, "K0800", "H0200K0600ZNTR", false); }, "H0150K0800ZN"},
        {"single plant semi-product", [] { return singlePlantCode("K", 0_d, "K0800", "H0200K0600ZN", true); },
         "K0200K0800ZNP"},
        {"single plant from extruded",
         [] { return singlePlantCode("H", 3_d, "K0800", "E0300X0200PEZN", false); }, "H0300K0800PEZN"},
        {"single plant from rod", [] { return singlePlantCode("H", 5_d, "K0800", "V0550C9D", false); },
         "H0500K0800"},
        {"extruded", [] { return extrudedCode("", 3_d, 2_d, "GPE", "H0200K0800ZN"); }, "E0300X0200PEZN"},
        {"extruded in lower case", [] { return extrudedCode("e", 3_d, 2_d, "gpe", "H0200K0800zn"); },
         "E0300X0200PEZN"},
        {"extruded of a blank granulate", [] { return extrudedCode("E", 3_d, 2_d, "G", "H0200K0800ZN"); },
         "E0300X0200  ZN"},
        {"mesh, 20 characters",
         [] {
             // O, 0200, X1000, X50, X25 and the input's characters from position 10 on, ZNTR:
             // 1+4+5+3+3+4 = 20.
             return meshCode({"O", 2_d, 1000, 50, 25, "H0200K0800ZNTR"}, false);
         },
         "O0200X1000X50X25ZNTR"},
        {"mesh in lower case",
         [] {
             // Both the kind and the suffix taken from the input come out in capitals.
             return meshCode({"q", 2_d, 1000, 50, 25, "h0200k0800zntr"}, false);
         },
         "Q0200X1000X50X25ZNTR"},
        {"mesh of an input without a suffix",
         [] {
             // The input has exactly ten characters, so there is no suffix to carry over.
             return meshCode({"O", 2_d, 1000, 50, 25, "H0200K0800"}, false);
         },
         "O0200X1000X50X25"},
        {"mesh without its length",
         [] {
             // With true the last number, 25, is left out and the suffix follows X50 directly.
             return meshCode({"O", 2_d, 1000, 50, 25, "H0200K0800ZNTR"}, true);
         },
         "O0200X1000X50ZNTR"},
        {"mesh without its length, 15",
         [] {
             // Unlike 25, a last number of 15 is kept, moved behind the suffix without an X; the
             // blank inside "Z TR" is closed up.
             return meshCode({"O", 2_d, 1000, 50, 15, "H0200K0800Z TR"}, true);
         },
         "O0200X1000X50ZTR15"},
        {"extruded, ordered", [] { return orderedExtrudedCode(3_d, 2_d, "ZN"); }, "E0300x0200ZN"},
        {"granulate", [] { return granulateCode("PE"); }, "GPE"},
    };
    for (const Form& form : forms)
        EXPECT_EQ(form.build(), form.code) << form.name;
}

TEST(WireCode, DiameterFieldReadsBackAndRefusesOneHundred) {
    // The first pair is spelled out because the list's element type is deduced from it; the bare
    // braces after it could not give one.
    for (const auto& [diameter, field] :
         {std::pair{0.8_d, "0080"}, {5.5_d, "0550"}, {12_d, "1200"}, {99.99_d, "9999"}, {0_d, "0000"}}) {
        // Hundredths padded to four digits: 0.8 gives 80, hence "0080".
        EXPECT_EQ(diameterField(diameter), field);
        // The leading letter matters, since the diameter is read from positions 1 to 4.
        EXPECT_EQ(diameterOf("V" + QString(field) + "C9D"), diameter);
    }
    // 100 would be 10000 hundredths, five digits, and would push every later element off its
    // position.
    EXPECT_FALSE(fitsDiameterField(100_d));
    // Below 100 but still refused: to two decimals it rounds to 100.00.
    EXPECT_FALSE(fitsDiameterField(99.996_d));
    EXPECT_THROW(rodCode(100_d, "C9D"), Error);
    // The diameter fits here; the height of 10000 has five digits, where the meshes built above
    // have 1000.
    EXPECT_THROW(meshCode({"O", 2_d, 10000, 50, 25, ""}, false), Error);
}

// Position 0 is the kind, 1 to 4 the diameter, and the grade or winding starts at 5. After a
// winding of five characters the suffix starts at 10.
TEST(WireCode, ReadsElementsBackByPosition) {
    EXPECT_EQ(kindOf("V0550C9D"), "V");
    EXPECT_EQ(gradeOf("V0550C9D-SPECIAL"), "C9D-SPECIAL");
    EXPECT_EQ(windingOf("H0200K08000TR"), "K0800"); // a longer winding gives only its first five
    EXPECT_EQ(suffixOf("H0200K0800TR"), "TR");
    // A V right after the five characters belongs to the winding; the T of TR does not.
    EXPECT_EQ(drawnWindingOf("H0200K0800VTR"), "K0800V");
    EXPECT_EQ(drawnWindingOf("H0200K0800TR"), "K0800");
    // The P counts at the end, with trailing blanks ignored; a P as the kind, as in the next
    // check, does not.
    EXPECT_TRUE(isSemiProduct("K0200K0800P    "));
    EXPECT_FALSE(isSemiProduct("P0200K0800"));
    EXPECT_TRUE(isGalvanised("H0200K0800ZNTR"));
    // The sixth winding character moves ZN one place on, so positions 10 and 11 hold "0Z".
    EXPECT_FALSE(isGalvanised("H0200K08000ZN"));
    // Ten characters from position 5, so the end of a longer code is cut off.
    EXPECT_EQ(windingChoice("H0200K0800TRZN1234"), "K0800TRZN1");
    // The core is the second diameter, behind the X; the first, 0300, is the outer one.
    EXPECT_EQ(coreDiameterOf("E0300X0200PEZN"), 2_d);
    EXPECT_EQ(extrudedSuffixOf("E0300X0200PEZN"), "ZN");
    EXPECT_EQ(diameterOf("O0200X1000X50X25ZNTR"), 2_d);
    EXPECT_EQ(meshHeightOf("O0200X1000X50X25ZNTR"), 1000);
    EXPECT_EQ(meshSizeOf("O0200X1000X50X25ZNTR"), 50);
}

TEST(WireCode, DescribesANewCard) {
    // The diameter is padded to five characters, so 5,50 gets a second blank before it and 12,00
    // does not.
    EXPECT_EQ(cardDescription("Válcovaný drát", 5.5_d, "C9D"), "Válcovaný drát  5,50 mm - C9D");
    EXPECT_EQ(cardDescription("Tažený drát", 12_d, "Koš 800 kg"), "Tažený drát 12,00 mm - Koš 800 kg");
}

// Layout by position: grade 0 to 9, finish 11 and 12, annealing 14 and 15, drawing type 17 and 18,
// supplement from 20, with a separator between each two. Short elements are padded and long ones
// cut, as TAH to TA.
TEST(SpecificationText, WritesEachOperationsText) {
    const QString rod = "C9D       *M *  *  *";  // as the material dialog returns a pickled rod batch
    const QString coil = "C9D       |M |Z |TA|"; // an annealed drawn coil
    const Drawn fromRod{.inputText = rod, .rodGrade = "C9D", .rodInput = true, .drawingType = "TAH"};
    const Drawn fromCoil{.inputText = coil, .drawingType = "TA", .supplement = "navíc"};
    // Drawing clears the Z of an annealed input, while galvanising keeps it. When both are asked
    // for, the grade wins over the supplement. A missing type falls back to M in blasting and to Z
    // in annealing, where a blank type does too. A charge without a text still gets its Z at
    // position 14, where the annealing mark belongs.
    const struct {
        const char* name;
        QString text;
        const char* expected;
    } cases[] = {
        {"layout", specificationText({"C9D", "M ", true, "TA", "X"}), "C9D       |M |Z |TA|X"},
        {"grade cut to ten", specificationText({"C9D-SPECIAL", "M ", false, "", ""}, u'*'),
         "C9D-SPECIA*M *  *  *"},
        {"dialog", dialogText("C9D", "M ", false), "C9D       *M *  *  *"},
        {"dialog with a winding", dialogText("", "  ", true, "K0800"), "K0800\\          *  *Z *  *"},
        {"drawn from rod with the grade",
         drawnText({.inputText = rod,
                    .rodGrade = "C9D",
                    .rodInput = true,
                    .drawingType = "TAH",
                    .withGrade = true}),
         "C9D       |M |  |TA|"},
        {"drawn without the grade", drawnText(fromRod), "          |M |  |TA|"},
        {"drawn from a coil with the grade",
         drawnText({.inputText = coil, .drawingType = "TA", .withGrade = true}), "C9D       |M |  |TA|"},
        {"drawn with the supplement",
         drawnText({.inputText = coil, .drawingType = "TA", .supplement = "navíc", .withSupplement = true}),
         "          |M |  |TA|navíc"},
        {"the grade hides the supplement",
         drawnText({.inputText = coil,
                    .drawingType = "TA",
                    .supplement = "navíc",
                    .withGrade = true,
                    .withSupplement = true}),
         "C9D       |M |  |TA|"},
        {"galvanised", galvanisedText(fromCoil, "ZN"), "          |M |Z |ZN|"},
        {"galvanised of an unknown type", galvanisedText(fromCoil, ""), "          |M |Z |  |"},
        {"blasted", blastedText("C9D       |  |  |TA|", "OT"), "C9D       |OT|  |TA|"},
        {"blasted of an unknown type", blastedText("C9D       |  |  |TA|", std::nullopt),
         "C9D       |M |  |TA|"},
        {"blasted outside", outsideBlastedText("C9D       |  |  |TA|", "M2"), "C9D       |M2|  |TA|"},
        {"annealed", annealedText("C9D       |M |  |TA|", std::nullopt), "C9D       |M |Z |TA|"},
        {"annealed by a program's type", annealedText("C9D       |M |  |TA|", "ZR"), "C9D       |M |ZR|TA|"},
        {"annealed by an empty type", annealedText("C9D       |M |  |TA|", "  "), "C9D       |M |Z |TA|"},
        {"charge unpacked", unpackedChargeText("C9D       |M |  |TA|xx"), "C9D       |M |Z |TA|xx"},
        {"charge unpacked without a text", unpackedChargeText(""), "          |   Z"},
        {"single plant", singlePlantText("PR", coil, false), "PR        |   Z"},
        {"single plant keeping the input", singlePlantText("PR", coil, true), "PR        |M |Z |TA|"},
        {"extruded", extrudedText("GPE", "H0200K0800ZN"), "GPE                 ZN"},
        {"mesh", meshText("H0200K0800ZNTR"), "H-ZNTR"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.text, each.expected) << each.name;
}

TEST(SpecificationText, ReadsByPosition) {
    const QString text = "C9D       |M |Z |TA|navíc";
    EXPECT_EQ(finishOf(text), "M ");
    EXPECT_TRUE(isPickled(text));
    EXPECT_TRUE(isAnnealed(text));
    EXPECT_EQ(drawingTypeOf(text), "TA");
    EXPECT_EQ(supplementOf(text), "navíc");
    EXPECT_TRUE(followsLayout(text));

    // The dialog's text reads alike by position, but the stock card finds no "|" and judges its first letter.
    const QString dialog = "C9D       *M *  *  *";
    EXPECT_TRUE(isPickled(dialog));
    EXPECT_FALSE(isAnnealed(dialog));
    EXPECT_FALSE(followsLayout(dialog));
    EXPECT_FALSE(isPickledOnCard(dialog));
    // Without a "|" the first letter decides: M here, but C in the dialog's text above.
    EXPECT_TRUE(isPickledOnCard("M         *  *  *  *"));
    EXPECT_TRUE(isPickledOnCard(text));
}

// The rod's grade is read back from its code, not typed again, so code and text are tested
// together.
TEST(SpecificationText, TheWorkedExampleOfADrawnRod) {
    const QString rod = rodCode(5.5_d, "C9D");
    const QString batch = dialogText("C9D", "M ", false);
    const QString coil = drawnCode("H", 2_d, "K0800", "", "TR");
    const QString text = drawnText({.inputText = batch,
                                    .rodGrade = gradeOf(rod),
                                    .rodInput = true,
                                    .drawingType = "TAH",
                                    .withGrade = true});
    EXPECT_EQ(rod, "V0550C9D");
    EXPECT_EQ(coil, "H0200K0800TR");
    EXPECT_EQ(text, "C9D       |M |  |TA|");
    EXPECT_EQ(annealedText(text, std::nullopt), "C9D       |M |Z |TA|");
    // Annealing marks the text with Z, but the code, having no final P, stays as it is.
    EXPECT_EQ(annealedCode(coil), coil);
}

// What the foreman reads of a batch in the lists and the grids: each layout by its own separator, the padding
// gone, an empty element as "–" and none after the last one filled.
TEST(SpecificationText, ReadsAsTheForemanDoes) {
    // Blanks between filled elements become "–", while trailing ones vanish with their separators.
    // A text with no filled element after the grade keeps one separator, "C9D *". The backslash
    // and "*" may stand in one text, each kept as it is; a text without separators passes
    // unchanged.
    const std::pair<QString, QString> cases[] = {
        {"C9D       |M |  |TA|", "C9D | M | – | TA"},
        {"C9D       |M |  |  |", "C9D | M"},
        {"          |M |Z |ZN|", "– | M | Z | ZN"},
        {"C9D       *M *Z *  *", "C9D * M * Z"},
        {"C9D       *  *  *  *", "C9D *"},
        {"K0800\\          *M *Z *  *", "K0800 \\ – * M * Z"},
        {"H|TR|C9D       |M |  |TA|", "H | TR | C9D | M | – | TA"},
        {"PE-2025-12", "PE-2025-12"},
        {"C9D       |M |  |  |T118", "C9D | M | – | – | T118"},
    };
    for (const auto& [text, read] : cases)
        EXPECT_EQ(readableBatch(text), read) << text.toStdString();
}

TEST(CodeWidth, ACodeThatDoesNotFitIsRefusedByName) {
    TestFirm firm;
    const CodeTarget stock = stockCode(firm.unit("SK"));
    EXPECT_EQ(stock.width, 15);
    // Fourteen characters, one fewer than the field holds.
    EXPECT_TRUE(fitsOrTell("H0200K0800ZNTR", stock));

    // The script is not passed to fitsOrTell, so it must exist and hold the expected message
    // before the call.
    ScriptedPrompter script;
    script.expect("O0200X1000X50X25ZNTR je delší, než pojme pole KOD (15 znaků)");
    EXPECT_FALSE(fitsOrTell(meshCode({"O", 2_d, 1000, 50, 25, "H0200K0800ZNTR"}, false), stock));
    // The same 20 characters fit the statement's field, so the limit belongs to the target and not
    // to the code.
    EXPECT_TRUE(fitsOrTell("O0200X1000X50X25ZNTR", statementCode()));
}

} // namespace
} // namespace tavelorn::wirecode
