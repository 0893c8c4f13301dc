/*
 * Cuts a source text into functions, compiles each one apart from the others, and looks them up by
 * name among the loaded sources. A Source does all its compiling in the constructor. The list
 * behind loaded() is searched from the front, where loadSource() inserts, so the source loaded
 * last wins. A fault in one function is stored there and surfaces when that function is called.
 */
#include "platform/formula/engine/source.h"

#include "platform/formula/engine/parser.h"

namespace tavelorn {
namespace {

std::vector<std::shared_ptr<const Source>>& loaded() {
    static auto* const sources = new std::vector<std::shared_ptr<const Source>>; // outlives static guards
    return *sources;
}

bool beginsFunction(const SourceLine& line) {
    const QString word = line.keyword();
    return word == u"FUNCTION" || word == u"PROCEDURE";
}

// A new heading also ends a function, so ENDFUNC may be left out.
bool endsFunction(const SourceLine& line) {
    const QString word = line.keyword();
    return word == u"ENDFUNC" || word == u"ENDPROC" || beginsFunction(line);
}

/// The brackets of `FUNCTION name(a, b)`, as the statement that does the same.
Statement parseParameters(Lexer& lexer, const SourceLine& heading) {
    Statement parameters{.kind = Statement::Kind::LocalParameters, .line = heading};
    if (lexer.accept("(") && !lexer.accept(")")) {
        do {
            const QString name = lexer.expectName();
            parameters.parts.push_back({.kind = Syntax::Kind::Name, .name = name, .id = nameId(name)});
        } while (lexer.accept(","));
        lexer.expect(")");
    }
    lexer.expectEnd();
    return parameters;
}

SourceFunction compileFunction(const SourceLine& heading, std::span<const SourceLine> body) {
    SourceFunction function;
    try {
        Lexer lexer(heading.text);
        lexer.take();
        // Stored before expectName() checks it, so a function with a later fault is still found by
        // name and its call throws that fault.
        function.name = lexer.peek().text;
        lexer.expectName();
        Statement parameters = parseParameters(lexer, heading);
        function.body = parseBlock(body);
        function.body.insert(function.body.begin(), std::move(parameters));
    } catch (const FormulaError& error) {
        // Errors from parseBlock() already have their line as place; this adds the heading's line
        // to errors of the heading itself.
        function.fault = heading.placed(error);
    }
    return function;
}

} // namespace

Value SourceFunction::call(std::span<Value> arguments) const {
    if (fault)
        throw *fault;
    return runAsFunction(body, arguments);
}

Source::Source(const QString& fileName, QString sourceText) : text(std::move(sourceText)) {
    const std::vector<SourceLine> lines = splitLines(text, fileName);
    auto heading = std::find_if(lines.begin(), lines.end(), beginsFunction);
    while (heading != lines.end()) {
        const auto end = std::find_if(heading + 1, lines.end(), endsFunction);
        functions.push_back(compileFunction(*heading, {heading + 1, end}));
        indexes[nameId(functions.back().name)] = functions.size() - 1;
        // Starts at `end`, not after it, because that line may itself be the next heading. Lines
        // between functions are passed over.
        heading = std::find_if(end, lines.end(), beginsFunction);
    }
}

void loadSource(std::shared_ptr<const Source> source) {
    loaded().insert(loaded().begin(), std::move(source));
}

void unloadSource(const std::shared_ptr<const Source>& source) {
    loaded().erase(std::ranges::find(loaded(), source));
}

std::shared_ptr<const SourceFunction> findSourceFunction(NameId name) {
    for (const auto& source : loaded()) {
        // The pointer shares ownership with `source` but points at the function inside it, so
        // unloading during a call does not destroy the running body.
        if (const auto found = source->indexes.find(name); found != source->indexes.end())
            return {source, &source->functions[found->second]};
    }
    return nullptr;
}

} // namespace tavelorn
