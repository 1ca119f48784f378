/*
 * Holds one in-memory table of translated texts, read from tab-separated text with a column per
 * language, and answers lookups in the current or a named language. A load builds a new table
 * aside and swaps it in only once the header is accepted, so a refused load leaves the old one
 * working. Loads and real language changes then call the registered listeners, which look their
 * texts up again. All of it shares the single State returned by S().
 */
#include "platform/text/Localization.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

namespace {

struct TermRow {
    std::string description;
    // Same order and length as State::languages, so a language's index there is also its index
    // here.
    std::vector<std::string> cells;  // one per language
};

struct State {
    std::vector<std::string> languages;
    // Keeps the order of the source rows, which the sorted map in rows loses.
    std::vector<std::string> terms;
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // string.
    std::map<std::string, TermRow, std::less<>> rows;
    std::string current;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextId = 1;
};

State& S() {
    static State s;
    return s;
}

// Empty cells are kept, so "a\t\tb" gives three and a trailing tab adds an empty last one. This
// lets the caller check a row by its cell count.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.emplace_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

// Cells hold "\n" for a line break and "\t" for a tab, so a row stays one line.
std::string Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            const char n = cell[i + 1];
            if (n == 'n' || n == 't' || n == '\\') {
                out += n == 'n' ? '\n' : n == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += cell[i];
    }
    return out;
}

int LanguageIndex(std::string_view code) {
    auto& langs = S().languages;
    auto it = std::find(langs.begin(), langs.end(), code);
    return it == langs.end() ? -1 : static_cast<int>(it - langs.begin());
}

// Walks a copy, so changes to the list cannot break the loop. The id check skips a listener that
// an earlier one removed, and one added meanwhile waits for the next change.
void NotifyLanguageChanged() {
    const auto listeners = S().listeners;  // a listener may remove itself or others
    for (auto& [id, l] : listeners) {
        const bool stillThere = std::any_of(S().listeners.begin(), S().listeners.end(),
                                            [id = id](const auto& e) { return e.first == id; });
        if (stillThere && l) l();
    }
}

}  // namespace

bool Localization::LoadFromText(std::string_view tsv, std::string_view source) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The views in lines point into tsv and are used only during this call. Blank lines are
    // dropped, so the header is the first line with content, and a final newline adds no row.
    while (start <= tsv.size()) {
        size_t nl = tsv.find('\n', start);
        std::string_view line =
            tsv.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    if (lines.empty()) {
        Debug::LogError("[Localization] " + std::string(source) + " is empty");
        return false;
    }
    auto header = SplitTabs(lines[0]);
    if (header.size() < 3 || header[0] != "Term" || header[1] != "Description") {
        Debug::LogError("[Localization] " + std::string(source) +
                        ": the header must be Term, Description and at least one language");
        return false;
    }
    State fresh;
    fresh.languages.assign(header.begin() + 2, header.end());
    for (size_t i = 1; i < lines.size(); ++i) {
        auto cells = SplitTabs(lines[i]);
        // Rows with too few or too many cells are skipped, which lets Translate index cells by
        // language column without a bounds check of its own.
        if (cells.size() != header.size() || cells[0].empty()) {
            Debug::LogError("[Localization] " + std::string(source) + " line " + std::to_string(i + 1) +
                            ": expected " + std::to_string(header.size()) + " cells; skipped");
            continue;
        }
        if (fresh.rows.count(cells[0])) {
            Debug::LogError("[Localization] " + std::string(source) + ": term " + cells[0] +
                            " given twice; the first kept");
            continue;
        }
        TermRow row;
        row.description = Unescape(cells[1]);
        for (size_t c = 2; c < cells.size(); ++c) row.cells.push_back(Unescape(cells[c]));
        fresh.terms.push_back(cells[0]);
        fresh.rows.emplace(cells[0], std::move(row));
    }
    auto& s = S();
    // Only the table is replaced: listeners and nextId stay, so registrations survive a reload.
    s.languages = std::move(fresh.languages);
    s.terms = std::move(fresh.terms);
    s.rows = std::move(fresh.rows);
    // Must follow the move of languages, since LanguageIndex reads the shared state. The chosen
    // language is kept if the new table has it; otherwise, as on the first load, the first column
    // is used.
    if (LanguageIndex(s.current) < 0) s.current = s.languages.front();
    // Every text may have changed: labels already on screen look theirs up again.
    NotifyLanguageChanged();
    return true;
}

bool Localization::LoadFromContent(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Debug::LogError("[Localization] no translation table at " + resourcePath);
        return false;
    }
    return LoadFromText(*text, resourcePath);
}

const std::vector<std::string>& Localization::Languages() {
    return S().languages;
}

// The table names its own languages through the term "LanguageName"; without a text for it, the
// code itself is shown.
std::string Localization::LanguageName(std::string_view code) {
    if (auto name = Translate("LanguageName", code)) return *name;
    return std::string(code);
}

const std::string& Localization::CurrentLanguage() {
    return S().current;
}

// An unknown code changes nothing. The new language is stored before listeners run, so their
// lookups already use it, and choosing the current language again notifies nobody.
bool Localization::SetLanguage(std::string_view code) {
    if (LanguageIndex(code) < 0) return false;
    auto& s = S();
    const bool changed = s.current != code;
    s.current = std::string(code);
    if (changed) NotifyLanguageChanged();
    return true;
}

std::optional<std::string> Localization::Translate(std::string_view term) {
    return Translate(term, S().current);
}

std::optional<std::string> Localization::Translate(std::string_view term, std::string_view language) {
    auto& s = S();
    auto it = s.rows.find(term);
    const int col = LanguageIndex(language);
    if (it == s.rows.end() || col < 0) return std::nullopt;
    const std::string& cell = it->second.cells[static_cast<size_t>(col)];
    // An untranslated cell counts as missing, so the caller gets none rather than a blank text. No
    // other language is tried.
    if (cell.empty()) return std::nullopt;
    return cell;
}

bool Localization::HasTerm(std::string_view term) {
    return S().rows.count(term) > 0;
}

const std::vector<std::string>& Localization::Terms() {
    return S().terms;
}

std::optional<std::string> Localization::Description(std::string_view term) {
    auto& s = S();
    auto it = s.rows.find(term);
    if (it == s.rows.end()) return std::nullopt;
    return it->second.description;
}

// Ids count up from 1 and are not reused after a removal, so removing an old id twice cannot hit a
// newer listener.
int Localization::AddLanguageChangedListener(std::function<void()> listener) {
    auto& s = S();
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
    std::erase_if(S().listeners, [id](const auto& e) { return e.first == id; });
}

// Drops listeners too and restarts ids at 1, so ids obtained earlier must not be used afterwards.
void Localization::ResetForTests() {
    S() = State{};
}

}  // namespace Platform
