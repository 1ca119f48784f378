/*
 * Loading runs from a text source through line splitting to ParseRow, which appends one record per
 * good row. Each loader then calls the virtual RebuildIndex, where a derived table names its
 * indexes through RebuildIndexByField, and lookups go through GetRecordByIndex or
 * GetRecordsByIndex. Loading adds to the records already held, so call Clear first to replace
 * them. The table owns its records; indexes and lookup results are plain pointers into them and
 * end with Clear or the table itself.
 */
#pragma once
// A design table: a tab-separated text turned into records of one type T, with named indexes over
// the records' fields. Cells bind to T's columns by position; the header line is never read. A row
// that is short or holds a cell that does not convert is logged and skipped, never fatal.
//
// T supplies:
//   static constexpr std::string_view FullName;            // "Orl.Config.ConfigShopRecord"
//   static const std::vector<Column<T>>& Columns();         // in file order, built with MakeColumn
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/config/ConfigCell.h"
#include "game/core/config/ConfigTextSource.h"
#include "platform/engine/Log.h"

namespace Brisko::ConfigSystem {

// Hides a field's type behind functions, so that one list can describe fields of different types.
template <class T>
struct Column {
    std::string Name;
    std::string_view TypeName;
    // Tells RebuildIndexByField whether the pointer from Address may be cast to the key type.
    std::type_index Type;
    // Converts the cell and stores it; false when the cell does not convert.
    std::function<bool(T&, std::string_view)> Set;
    // The pointer carries no type; cast it only to the type recorded in Type.
    std::function<const void*(const T&)> Address;
    // Integer and enumeration columns: the value as a number (an index may key an enum by its number).
    std::function<int64_t(const T&)> Integer;
};

// The member pointer supplies F, and with it the converter and the type tags. A cell that does not
// convert leaves the field untouched.
template <class T, class F>
Column<T> MakeColumn(std::string name, F T::*member) {
    static_assert(IsSupportedColumnType<F>, "column type has no cell converter");
    Column<T> column{std::move(name), ColumnTypeName<F>(), std::type_index(typeid(F)), {}, {}, {}};
    column.Set = [member](T& record, std::string_view cell) {
        auto value = ConvertData<F>(cell);
        if (!value) return false;
        record.*member = std::move(*value);
        return true;
    };
    column.Address = [member](const T& record) -> const void* { return &(record.*member); };
    // Stays empty for bool, text and other non-integer columns; RebuildIndexByField tests for that
    // before it keys by number.
    if constexpr (std::is_enum_v<F> || (std::is_integral_v<F> && !std::is_same_v<F, bool>))
        column.Integer = [member](const T& record) { return static_cast<int64_t>(record.*member); };
    return column;
}

namespace Detail {

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator);
// Lines ended by "\n", "\r" or "\r\n", as a stream line reader sees them.
std::vector<std::string_view> ReaderLines(std::string_view text);
std::string RemoveSeparatorHints(std::string_view text);

// Renders a key for the duplicate-key log line, with enumerations shown by name.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (Orl::NamedEnum<K>)
        return Orl::EnumToString(key);
    else
        return std::to_string(key);
}

}  // namespace Detail

template <class T>
class ConfigDataTable {
public:
    // A read-only live view of the records, in load order.
    class RecordsView {
    public:
        // Holds a reference to the table's vector, so later loads and Clear show through it, and
        // the view must not outlive the table.
        explicit RecordsView(const std::vector<std::unique_ptr<T>>& records) : _records(records) {}
        std::size_t size() const { return _records.size(); }
        bool empty() const { return _records.empty(); }
        // No range check here; at() throws std::out_of_range instead.
        T& operator[](std::size_t i) const { return *_records[i]; }
        T& at(std::size_t i) const { return *_records.at(i); }

        // Dereferences twice, through the vector position and then the unique_ptr, so that loops
        // see T& and not the owning pointer. Loading may move the vector's storage and invalidate
        // iterators.
        class iterator {
        public:
            using Inner = typename std::vector<std::unique_ptr<T>>::const_iterator;
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            explicit iterator(Inner it) : _it(it) {}
            T& operator*() const { return **_it; }
            T* operator->() const { return _it->get(); }
            iterator& operator++() {
                ++_it;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++_it;
                return old;
            }
            bool operator==(const iterator&) const = default;

        private:
            Inner _it{};
        };
        iterator begin() const { return iterator(_records.begin()); }
        iterator end() const { return iterator(_records.end()); }

    private:
        const std::vector<std::unique_ptr<T>>& _records;
    };

    // Lets one map own indexes of different key types. The virtual members also make the
    // dynamic_cast in GetIndexField possible.
    class IndexFieldBase {
    public:
        virtual ~IndexFieldBase() = default;
        virtual std::size_t Count() const = 0;
    };

    // Key -> the records with that value, each list in load order.
    template <class K>
    class IndexField : public IndexFieldBase {
    public:
        using Map = std::unordered_map<K, std::vector<T*>>;
        std::size_t Count() const override { return _map.size(); }
        // The list belongs to the index, so the pointer ends when that index is rebuilt or
        // cleared.
        const std::vector<T*>* Find(const K& key) const {
            const auto it = _map.find(key);
            return it == _map.end() ? nullptr : &it->second;
        }
        const Map& Entries() const { return _map; }
        Map _map;
    };

    // T::Columns() is kept by reference, so it must return a vector that outlives the table, such
    // as a function-local static.
    ConfigDataTable() : _fields(T::Columns()), Records_(_records) {}
    virtual ~ConfigDataTable() = default;
    // A copied view would still refer to the source table's records, and the unique_ptr members
    // cannot be copied anyway.
    ConfigDataTable(const ConfigDataTable&) = delete;
    ConfigDataTable& operator=(const ConfigDataTable&) = delete;

    // A developer build prefers the override folder's path + ".csv"; then the built-in resource.
    virtual void LoadFromAssetPath(const std::string& path) {
        if (_fields.empty()) return;
        std::optional<std::string> text;
#ifdef MOORVALE_DEVELOPER_BUILD
        // An override file that cannot be read leaves text empty, so the built-in resource is
        // still tried.
        if (const auto file = ConfigTextSource::OverrideFile(path)) text = ConfigTextSource::ReadFile(*file);
#endif
        if (!text) text = ConfigTextSource::LoadText(path);
        if (!text) {
            Platform::Debug::Log("not found or not readable");
            return;
        }
        LoadFromReader(*text, path, ReaderSource::AssetPath);
        RebuildIndex();
    }

    virtual void LoadFromAssetBundle(const std::optional<std::string>& assetText, const std::string& path) {
        // Absent text leaves the records and indexes as they were.
        if (_fields.empty() || !assetText) return;
        LoadFromReader(*assetText, path, ReaderSource::Other);
        RebuildIndex();
    }

    virtual void LoadFromString(std::string_view text) {
        if (text.empty() || _fields.empty()) return;
        // Hints must go before the split, or a leading hint would count as the header and the real
        // header would be parsed as a row. The cleaned string has to stay alive because the lines
        // are views into it.
        const std::string cleaned = Detail::RemoveSeparatorHints(text);
        const auto lines = Detail::SplitKeepEmpty(cleaned, '\n');
        // Starts at 1 to pass over the header.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // The first empty line ends the table; rows after it are not read.
            if (lines[i].empty()) break;
            ParseRow(
                lines[i],
                [&](std::size_t cells) {
                    Platform::Debug::LogError(lines[i]);
                    Platform::Debug::LogError("Load config " + std::string(T::FullName) + " line " +
                                              std::to_string(i + 1) + " error " + std::to_string(cells) +
                                              "," + std::to_string(_fields.size()));
                },
                [&](std::size_t column, std::string_view cell) {
                    const Column<T>& field = _fields[column];
                    Platform::Debug::LogError("Conver Error " + std::to_string(column) + "-" +
                                              std::string(cell) + "-" + field.Name + "-" +
                                              std::string(field.TypeName) + " (" + std::string(T::FullName) +
                                              " line " + std::to_string(i + 1) + ")");
                });
        }
        RebuildIndex();
    }

    virtual void LoadFromFilePath(const std::filesystem::path& path) {
        if (_fields.empty()) return;
        const auto text = ConfigTextSource::ReadFile(path);
        if (!text) {
            Platform::Debug::LogError("Load config " + path.string() + ": not found or not readable");
            return;
        }
        LoadFromReader(*text, path.string(), ReaderSource::Other);
        RebuildIndex();
    }

    virtual bool HasData() const {
        return !_records.empty();
    }
    // Runs after each load that got as far as parsing, even if every row was skipped. An override
    // should rebuild each index its lookups use, since new records are not added to existing
    // indexes.
    virtual void RebuildIndex() {}

    // Both must be emptied together, because the indexes hold raw pointers to the records. Index
    // names go too, so lookups return null until the next rebuild.
    void Clear() {
        _records.clear();
        _rebuildIndexDic.clear();
    }

    const RecordsView& Records() const {
        return Records_;
    }

    // Builds the index from all the records held, not just the latest load. An unknown field or an
    // unsuitable key type throws, even when the table is empty. canMulti only decides whether a
    // repeated key is logged; the record is added to the key's list either way.
    template <class K>
    void RebuildIndexByField(const std::string& fieldName, bool canMulti) {
        const Column<T>* column = FindColumn(fieldName);
        if (!column) throw std::invalid_argument("Field [" + fieldName + "] not found");
        std::function<std::optional<K>(const T&)> key;
        // With matching types the field is read in place. Otherwise an integer K can still key an
        // integer or enumeration column through its number, as ConfigFund does with PackType.
        if (column->Type == std::type_index(typeid(K))) {
            key = [column](const T& r) {
                return std::optional<K>(*static_cast<const K*>(column->Address(r)));
            };
        } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
            if (!column->Integer)
                throw std::logic_error("Field [" + fieldName + "] cannot be keyed by a number");
            // A 64-bit id keyed as 32 bits must not wrap onto another row's id.
            key = [column](const T& r) -> std::optional<K> {
                const int64_t v = column->Integer(r);
                // For example 4294967297 cast to int32_t would become 1 and answer lookups for id
                // 1. Such a row is left out of this index but stays in the records.
                if (!std::in_range<K>(v)) return std::nullopt;
                return static_cast<K>(v);
            };
        } else {
            throw std::logic_error("Field [" + fieldName + "] is not of the index's key type");
        }
        auto index = std::make_unique<IndexField<K>>();
        for (const auto& record : _records) {
            const std::optional<K> keyed = key(*record);
            if (!keyed) {
                Platform::Debug::LogError("Index " + fieldName + " of " + std::string(T::FullName) +
                                          ": a value does not fit the key type; its row is not indexed");
                continue;
            }
            const K& value = *keyed;
            // A new key starts with an empty list; a known key yields its existing list. Appending
            // in load order keeps the earliest record at the front, which GetRecordByIndex relies
            // on.
            auto [it, inserted] = index->_map.try_emplace(value);
            if (!inserted && !canMulti)
                Platform::Debug::LogError("Trung id: " + std::string(T::FullName) + "," +
                                          Detail::KeyText(value));
            it->second.push_back(record.get());
        }
        // Replaces any earlier index of that name, which ends list pointers handed out from it.
        _rebuildIndexDic[fieldName] = std::move(index);
    }

    // The earliest loaded record with that value, or null.
    template <class K>
    T* GetRecordByIndex(const std::string& fieldName, const std::type_identity_t<K>& value) const {
        const auto* list = GetRecordsByIndex<K>(fieldName, value);
        return list && !list->empty() ? list->front() : nullptr;
    }

    // The type_identity_t parameter stops K from being deduced from the value, so callers must
    // spell out the key type used when the index was built. Null means no such index or no record
    // with that value.
    template <class K>
    const std::vector<T*>* GetRecordsByIndex(const std::string& fieldName,
                                             const std::type_identity_t<K>& value) const {
        const auto* index = GetIndexField<K>(fieldName);
        if (!index) return nullptr;
        const auto* list = index->Find(value);
        return list && !list->empty() ? list : nullptr;
    }

    // A missing index gives null, but a wrong K throws, so that a mistyped lookup is not mistaken
    // for an absent record.
    template <class K>
    const IndexField<K>* GetIndexField(const std::string& fieldName) const {
        const auto it = _rebuildIndexDic.find(fieldName);
        if (it == _rebuildIndexDic.end()) return nullptr;
        const auto* index = dynamic_cast<const IndexField<K>*>(it->second.get());
        if (!index) throw std::logic_error("Index [" + fieldName + "] is asked with another key type");
        return index;
    }

    const std::vector<Column<T>>& Fields() const {
        return _fields;
    }

protected:
    // Chooses only how a bad cell is logged; parsing is the same for both.
    enum class ReaderSource { AssetPath, Other };

    // Shared by the file, asset path and asset bundle loaders. The caller rebuilds the indexes
    // afterwards.
    void LoadFromReader(std::string_view text, const std::string& path, ReaderSource source) {
        const auto lines = Detail::ReaderLines(text);
        std::size_t next = 0;
        // The first line is always consumed. If it is a separator hint, the header follows and is
        // passed over too: with a hint, a header and one data row, next becomes 2 and the data row
        // is numbered 1. When nothing follows, next reaches or passes the end and the loop does
        // not run.
        if (next < lines.size() && lines[next++].find("sep=\t") != std::string_view::npos) ++next;
        for (std::size_t row = 1; next < lines.size(); ++row, ++next) {
            const std::string_view line = lines[next];
            if (line.empty()) break;
            const std::string where = "Load config " + path + " line " + std::to_string(row);
            ParseRow(
                line,
                [&](std::size_t cells) {
                    Platform::Debug::LogError(line);
                    Platform::Debug::LogError(where + " error " + std::to_string(cells) + "," +
                                              std::to_string(_fields.size()));
                },
                [&](std::size_t column, std::string_view cell) {
                    if (source == ReaderSource::AssetPath)
                        Platform::Debug::LogError(std::to_string(column) + " | " + std::string(cell));
                    else
                        Platform::Debug::LogError(cell);
                    Platform::Debug::LogError(where + " error text:" + std::string(line));
                });
        }
    }

    // Appends a record only when each column's cell has converted, so a half-filled record never
    // enters the table. The callbacks let each loader word its own log messages.
    template <class OnShort, class OnBadCell>
    void ParseRow(std::string_view line, OnShort&& onShort, OnBadCell&& onBadCell) {
        const auto cells = Detail::SplitKeepEmpty(line, '\t');
        // Too few cells rejects the row, while cells beyond the last column are ignored. With 7
        // columns, 5 cells call onShort(5), and 9 cells are read as the first 7.
        if (cells.size() < _fields.size()) {
            onShort(cells.size());
            return;
        }
        auto record = std::make_unique<T>();
        for (std::size_t i = 0; i < _fields.size(); ++i) {
            if (!_fields[i].Set(*record, cells[i])) {
                onBadCell(i, cells[i]);
                return;
            }
        }
        _records.push_back(std::move(record));
    }

    // An exact, case-sensitive match on the column name. The scan is linear, which matters little
    // because it runs when an index is built and not on each lookup.
    const Column<T>* FindColumn(const std::string& name) const {
        for (const auto& column : _fields)
            if (column.Name == name) return &column;
        return nullptr;
    }

    // Each record has its own allocation, so its address holds when the vector grows. Indexes and
    // callers keep T* and depend on this.
    std::vector<std::unique_ptr<T>> _records;
    std::map<std::string, std::unique_ptr<IndexFieldBase>> _rebuildIndexDic;
    const std::vector<Column<T>>& _fields;

private:
    RecordsView Records_;
};

}  // namespace Brisko::ConfigSystem
