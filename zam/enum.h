// The store of named enumerations behind the worksheet function ENUM.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "zam/text.h"

namespace zam {

/// The key of an item: its capitals, in lower case, and its digits. A name that has neither is its own key.
std::string abbreviate(const std::string& name);

/// Lower-cases a text in place, and leaves any other value alone.
OPER& lowercase(OPER& x) noexcept;

/// The items of one enumeration.
template <class X>
class XName {
public:
    /// Adds an item, whose entry is the row {name, value}.
    XName& Add(const char* name, XOPER<X> value) {
        XOPER<X> entry(1, 2);
        index(entry, 0) = name;
        index(entry, 1) = std::move(value);
        map_[abbreviate(name)] = std::move(entry);
        return *this;
    }

    /// The entry of the item with that name or abbreviation.
    const XOPER<X>& operator[](std::string item) const {
        const auto i = map_.find(abbreviate(item));
        ensure(i != map_.end());
        return i->second;
    }

    const std::map<std::string, XOPER<X>>& entries() const noexcept { return map_; }

private:
    std::map<std::string, XOPER<X>> map_;
};

template <class X>
class XEnum {
public:
    /// The enumerations, under their lower-cased names. The order ignores case, so any value can be looked up
    /// as it is: Excel can pass a range that is too large to copy.
    static auto& Map() {
        static std::map<XOPER<X>, XName<X>, std::less<>> enumerations;
        return enumerations;
    }

    /// The enumeration of that name, for adding items to. It is made if need be.
    static XName<X>& Define(XOPER<X> name) { return Map()[lowercase(name)]; }

    /// The value of the item `key`. A number is its own value.
    static XOPER<X> Value(const X& name, const X& key) {
        if (key.xltype == xltypeNum) return key;
        ensure(key.xltype == xltypeStr);

        const auto& em = Map();
        const auto i = em.find(name);
        ensure(i != em.end());
        return index(i->second[to_string(key)], 1);
    }

    /// All entries of an enumeration, one below the other.
    static XOPER<X> Value(const X& name) {
        const auto& em = Map();
        const auto i = em.find(name);
        ensure(i != em.end());

        XOPER<X> table;
        for (const auto& [key, entry] : i->second.entries()) table.push_back(entry);
        return table;
    }

    /// The names of all enumerations as a column, or Nil.
    static XOPER<X> Names() {
        XOPER<X> column;
        for (const auto& [name, items] : Map()) column.push_back(name);
        return column;
    }
};

using Enum = XEnum<XLOPER>;

}  // namespace zam
