/*
 * Tests the FP array and the conversion between pointers and the numeric handles kept in cells.
 * The array tests cover its empty form, reshaping, copying and overflow. The handle tests act as a
 * function in a cell: inserting a new object reads the handle that the cell still holds and
 * removes the object behind it.
 */
#include "zam/fp.h"

#include <cmath>
#include <numeric>

#include "tests/support/fixture.h"
#include "zam/handle.h"

namespace {

std::vector<double> elements(FP& x) {
    return {x.data(), x.data() + x.size()};
}

TEST(Fp, OnlyASingleNaNIsEmpty) {
    FP x(0, 3);
    // An empty array is still a 1 by 1 block holding NaN, so its size is 0 although rows and
    // columns are 1.
    EXPECT_TRUE(x.size() == 0 && x.rows() == 1 && x.columns() == 1 && std::isnan(*x.data()));
    EXPECT_EQ(FP(x).size(), 0u);
    x.realloc(1, 1);
    EXPECT_THAT(elements(x), ElementsAre(0));
    // Assigning NaN to a single element therefore makes the array empty again.
    x = NAN;
    EXPECT_EQ(x.size(), 0u);

    x.realloc(300, 300);
    x = 2;
    // 300 by 300 is 90000 elements, more than 16 bits can count.
    EXPECT_EQ(elements(x), std::vector(90000, 2.0));
}

TEST(Fp, ReshapingKeepsTheBlockAndCopyingNeedsTheShape) {
    FP x(2, 3);
    std::iota(x.data(), x.data() + 6, 1);
    // Both arrays have six elements, but a copy needs equal rows and columns, not just an equal
    // size.
    EXPECT_THAT(FAILURE_OF(FP(3, 2).copy(x.get())),
                Ensures("zam::XFP<struct xloper>::copy", "pf->rows == p->rows"));
    EXPECT_THAT(FAILURE_OF(FP(2, 4).copy(x.get())), HasSubstr("pf->columns == p->columns"));

    const _FP* block = x.get();
    x.realloc(3, 2);
    // 3 by 2 needs as many elements as 2 by 3, so the block stays and its values are kept.
    EXPECT_EQ(x.get(), block);
    FP copy = x;
    x = 0;
    EXPECT_EQ(copy.rows(), 3);
    EXPECT_THAT(elements(copy), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST(Fp, ASizeThatOverflowsIsRefusedAndTheArrayStaysUsable) {
    FP x(2, 2);
    // 32768 * 16384 elements of 8 bytes are 2^32 bytes, which a 32-bit size would wrap to 0.
    EXPECT_EQ(FAILURE_OF(x.realloc(32768, 16384)), "FP::realloc");
    EXPECT_EQ(x.size(), 0u);
    EXPECT_EQ(FP(x).size(), 0u);
    x.realloc(1, 2);
    x = 1;
    EXPECT_THAT(elements(x), ElementsAre(1, 1));
}

TEST(Handle, IsTheAddressAsANumber) {
    const auto address = [](double h) { return reinterpret_cast<std::uintptr_t>(zam::h2p(h)); };
    EXPECT_EQ(address(1.5), 1u);
    // Fractions are cut off, and a negative number wraps round to the top of the address range.
    EXPECT_EQ(address(-1), UINTPTR_MAX);
    EXPECT_EQ(address(0x1p32 + 5), sizeof(void*) == 4 ? 5 : 0x100000005u);
    // NaN, infinity and numbers outside the signed 64-bit range have no address and give null.
    for (const double h : {double(NAN), HUGE_VAL, 0x1p63, -1e300}) EXPECT_EQ(address(h), 0u) << h;

    EXPECT_EQ(zam::p2h(zam::h2p(0xFFFFFFF0)), 0xFFFFFFF0);
    // Null would be the number 0, which is not a normal floating-point value; that is how p2h
    // refuses it.
    EXPECT_THAT(FAILURE_OF(zam::p2h(nullptr)),
                Ensures("zam::p2h", "fpclass == _FPCLASS_NN || fpclass == _FPCLASS_PN"));
}

class Handles : public WithExcel {
protected:
    using Set = zam::HandleSet<int>;

    // The set outlives the fixture, so objects left in it would change the counts in later tests.
    ~Handles() override { Set::set().clear(); }

    /// Makes an object as a function in that cell would, and leaves its handle there.
    template <class T = int>
    zam::Handle make(const char* cell, host::Role role = host::Role::macro_function) {
        const host::Excel::Turn turn(excel, role, host::parse_area(cell));
        // The insert must come before the cell is overwritten, since it looks there for the handle
        // of the object to replace.
        const zam::Handle h = zam::p2h(zam::HandleSet<T>::insert(std::make_unique<T>()));
        excel.sheet.set(host::parse_area(cell), h);
        return h;
    }
};

TEST_F(Handles, ACellReplacesOnlyTheObjectOfThatTypeWhoseHandleItHolds) {
    const zam::Handle other = make("B1"), first = make("A1"), second = make("A1");
    EXPECT_TRUE(Set::get(other) && !Set::get(first) && Set::get(second));

    make<char>("A1");
    play("C1 = \"text\"");
    make("C1");
    make("A1:B1");
    // Four remain: those made first in B1, second in A1, in C1 and for A1:B1. Neither an object of
    // another type, a text nor a two-cell area causes a removal.
    EXPECT_EQ(Set::set().size(), 4u);

    // What counts is the handle found in the calling cell, not the cell that made the object, so
    // D1 removes the object made in B1.
    excel.sheet.set(host::parse_area("D1"), other);
    make("D1");
    EXPECT_EQ(Set::get(other), nullptr);
    EXPECT_EQ(Set::get(0), nullptr);
}

TEST_F(Handles, ACellThatCannotBeReadChangesNothing) {
    const zam::Handle first = make("A1");
    EXPECT_EQ(FAILURE_OF(make("A1", host::Role::function)), "Excel returned uncalced cell");
    // The old object stays and the new one is not kept, so a failed read leaves exactly one.
    EXPECT_TRUE(Set::get(first) && Set::set().size() == 1);
}

}  // namespace
