// Values as they cross the C API.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <type_traits>

#include "host/value.h"

namespace host {

/// Refuses a malformed record, as Excel does.
template <class X>
Value read(const X* x) {
    const auto require = [](bool is_sound) {
        if (!is_sound) throw Refusal{xlretInvXloper};
    };
    const auto area = [](const auto& ref) {
        return Area{{ref.rwFirst, ref.colFirst}, {ref.rwLast, ref.colLast}};
    };

    require(x);
    switch (x->xltype & ~(xlbitXLFree | xlbitDLLFree)) {
    case xltypeNum: return x->val.num;
    case xltypeInt: return int{x->val.w};
    case xltypeBool: return x->val.xbool != 0;
    case xltypeErr: return static_cast<XlError>(x->val.err);
    case xltypeMissing: return Missing{};
    case xltypeNil: return Blank{};
    case xltypeSRef: return area(x->val.sref.ref);
    case xltypeRef:
        require(x->val.mref.lpmref && x->val.mref.lpmref->count == 1);
        return area(x->val.mref.lpmref->reftbl[0]);
    case xltypeStr: {
        const auto* text = x->val.str;
        require(text);
        const std::make_unsigned_t<std::remove_cvref_t<decltype(*text)>> count = *text;
        return std::string(text + 1, text + 1 + count);
    }
    case xltypeMulti: {
        Array array{x->val.array.rows, x->val.array.columns, {}};
        require(x->val.array.lparray && array.rows > 0 && array.columns > 0);
        for (int k = 0; k < array.rows * array.columns; ++k) {
            array.elements.push_back(read(&x->val.array.lparray[k]));
        }
        return array;
    }
    }
    throw Refusal{xlretInvXloper};
}

/// The memory behind the records that an add-in is given. Each block is an allocation of its exact size, and
/// really dies when it is taken back, so that the sanitizer sees any use beyond it or after it.
class Loans {
public:
    /// A reference takes the form `reference_type`: `xltypeRef`, or `xltypeSRef`, which needs no memory.
    template <class X>
    X lend(const Value& value, unsigned reference_type = xltypeRef) {
        Blocks blocks;
        X x = write<X>(value, blocks, reference_type);
        if (!blocks.empty()) loans_.emplace(*address_in(x), std::move(blocks));
        return x;
    }

    /// Frees what `x` points to, if it is of a type that points. False if that is not on loan.
    template <class X>
    bool take_back(X& x) {
        const auto address = address_in(x);
        if (!address) return true;
        x.val = {};
        return loans_.erase(*address) == 1;
    }

    std::size_t count() const { return loans_.size(); }

private:
    using Blocks = std::vector<std::shared_ptr<void>>;

    template <class X>
    static std::optional<const void*> address_in(const X& x) {
        switch (x.xltype & ~xlbitXLFree) {
        case xltypeStr: return x.val.str;
        case xltypeMulti: return x.val.array.lparray;
        case xltypeRef: return x.val.mref.lpmref;
        }
        return {};
    }

    template <class T>
    static T* allocate(T*& pointer, std::size_t count, Blocks& blocks) {
        pointer = new T[count]{};
        blocks.emplace_back(pointer, std::default_delete<T[]>());
        return pointer;
    }

    template <class X>
    static X write(const Value& value, Blocks& blocks, unsigned reference_type = xltypeRef) {
        X x{};
        if (const auto* number = value.as<double>()) {
            x.xltype = xltypeNum;
            x.val.num = *number;
        } else if (const auto* flag = value.as<bool>()) {
            x.xltype = xltypeBool;
            x.val.xbool = *flag;
        } else if (const auto* error = value.as<XlError>()) {
            x.xltype = xltypeErr;
            x.val.err = *error;
        } else if (const auto* text = value.as<std::string>()) {
            const std::size_t count =
                std::min<std::size_t>(text->size(), sizeof *x.val.str == 1 ? 255 : 32767);
            x.xltype = xltypeStr;
            *allocate(x.val.str, count + 1, blocks) = count;
            std::copy_n(reinterpret_cast<const unsigned char*>(text->data()), count, x.val.str + 1);
        } else if (const auto* array = value.as<Array>()) {
            x.xltype = xltypeMulti;
            x.val.array.rows = array->rows;
            x.val.array.columns = array->columns;
            X* next = allocate(x.val.array.lparray, array->elements.size(), blocks);
            for (const Value& element : array->elements) *next++ = write<X>(element, blocks);
        } else if (const auto* area = value.as<Area>()) {
            const bool is_inline = reference_type == xltypeSRef;
            x.xltype = reference_type;
            (is_inline ? x.val.sref.count : allocate(x.val.mref.lpmref, 1, blocks)->count) = 1;
            auto& ref = is_inline ? x.val.sref.ref : x.val.mref.lpmref->reftbl[0];
            ref.rwFirst = area->first.row;
            ref.rwLast = area->last.row;
            ref.colFirst = area->first.column;
            ref.colLast = area->last.column;
        } else {
            x.xltype = value.as<Missing>() ? xltypeMissing : xltypeNil;
        }
        return x;
    }

    std::map<const void*, Blocks> loans_;
};

}  // namespace host
