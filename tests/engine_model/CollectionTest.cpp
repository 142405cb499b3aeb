#include "TNFe.h"

#include <gtest/gtest.h>

// Indexing at Count must raise the argument-out-of-range error instead of reading past the list.
TEST(Collection, IndexOutOfRangeRaises) {
    TNFe nfe;
    EXPECT_THROW(nfe.Det.Items(0), EArgumentOutOfRangeException);
    nfe.Det.Add();
    nfe.Det.Add();
    EXPECT_NO_THROW(nfe.Det.Items(1));
    EXPECT_THROW(nfe.Det.Items(2), EArgumentOutOfRangeException);
    EXPECT_THROW(nfe.Det.Items(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(nfe.pag[0], EArgumentOutOfRangeException);
    try {
        nfe.Ide.NFref.Items(0);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Argument out of range");
    }
}

// Add after Clear must start again at index 0, and items added earlier stay where they were.
TEST(Collection, AddAfterClearStartsAtZeroAndReferencesStayValid) {
    TNFe nfe;
    auto &first = nfe.Det.New();
    first.Prod.cProd = "A";
    for (int i = 0; i < 100; ++i)
        nfe.Det.Add();
    EXPECT_EQ(first.Prod.cProd, "A");
    EXPECT_EQ(&nfe.Det[0], &first);
    nfe.Det.Clear();
    EXPECT_EQ(nfe.Det.Count(), 0);
    auto &again = nfe.Det.Add();
    again.Prod.cProd = "B";
    EXPECT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det.Items(0).Prod.cProd, "B");
    EXPECT_EQ(&nfe.Det.Items(nfe.Det.Count() - 1), &again);
}

// Assign must copy deeply: changing the copy leaves the source untouched.
TEST(Collection, AssignMakesAnIndependentCopy) {
    TNFe source;
    for (int i = 0; i < 3; ++i) {
        auto &det = source.Det.New();
        det.Prod.cProd = QString::number(i);
        det.Prod.DI.New().adi.New().cFabricante = "FAB";
        det.Imposto.ICMS.vBC = 10.5;
    }
    source.Ide.NFref.New().refNFe = "1";
    source.Ide.NFref.New().refNFe = "2";
    source.pag.vTroco = 3.5;

    TNFe copy;
    copy.Assign(source);
    ASSERT_EQ(copy.Det.Count(), 3);
    ASSERT_EQ(copy.Ide.NFref.Count(), 2);
    copy.Det[0].Prod.cProd = "changed";
    copy.Det[0].Prod.DI[0].adi[0].cFabricante = "OTHER";
    copy.Det[0].Imposto.ICMS.vBC = 1;
    copy.Ide.NFref[1].refNFe = "x";
    copy.pag.vTroco = 0;
    EXPECT_EQ(source.Det[0].Prod.cProd, "0");
    EXPECT_EQ(source.Det[0].Prod.DI[0].adi[0].cFabricante, "FAB");
    EXPECT_EQ(source.Det[0].Imposto.ICMS.vBC.count(), 105000);
    EXPECT_EQ(source.Ide.NFref[1].refNFe, "2");
    EXPECT_EQ(source.pag.vTroco.count(), 35000);

    // A whole list assigned through its owner copies the source's items.
    TNFe other;
    other.Det.Assign(source.Det);
    other.Det[2].Prod.cProd = "z";
    EXPECT_EQ(other.Det.Count(), 3);
    EXPECT_EQ(source.Det[2].Prod.cProd, "2");
}
