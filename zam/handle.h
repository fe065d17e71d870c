// Objects that live behind a number in a cell.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace zam {

/// The address of an object. It may come from anywhere in a sheet, so it is only ever looked up, not
/// followed.
using Handle = double;

/// Throws for a null pointer.
Handle p2h(const void* p);

/// Null if `h` is not a number that has a 64-bit integer form.
void* h2p(Handle h) noexcept;

template <class T>
T* h2p(Handle h) noexcept {
    return static_cast<T*>(h2p(h));
}

/// The address that the calling cell holds, or null. The function must be registered with `ReadsCaller`.
void* caller_handle();

/// Owns the objects of type T that cells have made, until they are replaced or the add-in is unloaded.
template <class T>
class HandleSet {
    struct ByAddress {
        using is_transparent = void;

        static const void* address(const void* p) noexcept { return p; }
        static const void* address(const std::unique_ptr<T>& p) noexcept { return p.get(); }
        bool operator()(const auto& a, const auto& b) const { return std::less<>()(address(a), address(b)); }
    };
    using Set = std::set<std::unique_ptr<T>, ByAddress>;

public:
    static Set& set() {
        static Set objects;
        return objects;
    }

    static typename Set::iterator find(const void* p) { return set().find(p); }

    /// The live object that `h` names, or null.
    static T* get(Handle h) {
        const auto found = find(h2p(h));
        return found == set().end() ? nullptr : found->get();
    }

    /// Takes `object` over, having deleted the one whose handle the calling cell holds.
    static T* insert(std::unique_ptr<T> object) {
        if (const auto previous = find(caller_handle()); previous != set().end()) set().erase(previous);
        return set().insert(std::move(object)).first->get();
    }
};

}  // namespace zam
