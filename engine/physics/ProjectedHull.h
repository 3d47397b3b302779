// The record of one hull in one collision pool: its x and y extents as last
// projected and the links of the pool's doubly linked list, plus the saved
// links the sweeps restore the list from. Records live in blocks of the
// engine's projection stock; a fresh record is all zero.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

class AbstractHull;

struct ProjectedHull {
    typedef FixedPoint<long, 16u> Scalar;

    Scalar m_rXMin;                  // GetProjectionX() as last projected
    Scalar m_rXMax;
    AbstractHull* m_pHull = nullptr;  // null only in a pool's head record
    ProjectedHull* m_pNext = nullptr;
    ProjectedHull* m_pPrevious = nullptr;
    ProjectedHull* m_pSavedNext = nullptr;      // links as of the last projection
    ProjectedHull* m_pSavedPrevious = nullptr;
    Scalar m_rYMin;                  // GetProjectionY() as last projected
    Scalar m_rYMax;
    ProjectedHull* m_pChainNext = nullptr;      // links kept while a y chain is reordered
    ProjectedHull* m_pChainPrevious = nullptr;
    bool m_bFixedWhenAdded = false;  // the particle's fixed flag when the hull joined
    bool m_bGarbage = false;         // removed; released by the next CollectGarbage
};

// Stable insertion sort of the list after head by x min, ascending. Cheap for
// the nearly sorted lists of successive passes.
void insertion_sort(ProjectedHull* head);

// The same by y max, descending; head is the chain's first record and stays first.
void y_insertion_sort(ProjectedHull* head);

// Prints the records from first on (address and y max) to the standard output.
void printList(ProjectedHull* first);

}  // namespace ka
