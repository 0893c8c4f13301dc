/*
 * Shows a modal list of the code pages and hands back the chosen number: accepting closes the
 * window with stranka, which choose returns as an integer.
 */
#include "output/saving/code_page_choice.h"

#include "platform/forms/forms.h"
#include "platform/values/output_code_pages.h"

namespace tavelorn {

int CodePageChoice::choose(int current) {
    return create<CodePageChoice>(current)->show().as<int>();
}

CodePageChoice::CodePageChoice(int current) : stranka(current) {
    setCaption("Změna kódové stránky");
    setModal(true);
    // Set beforehand, so that leaving the window without accepting yields this value and not the
    // current page.
    setResult(unconvertedCodePage);
}

Layout CodePageChoice::layout() {
    Items pages;
    for (const OutputCodePage& page : outputCodePages())
        pages.add({Value(page.caption), Value(page.number)});
    // The zero-width second column carries the number that stranka receives.
    ListBox& list = field<ListBox>("stranka", stranka).items(pages).columns({ListColumn(40), ListColumn(0)});
    list.boundColumn(1).lines(int(outputCodePages().size()));
    const auto accept = [this] { close(stranka); };
    list.activated(accept);
    return Column{
        label("Vyberte prosím typ kódování výstupního souboru"),
        list,
        Buttons{button("vyber", "OK", accept).asDefault(), closeButton("konec", "Storno").asCancel()},
    };
}

} // namespace tavelorn
