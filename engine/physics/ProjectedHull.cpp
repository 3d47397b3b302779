#include "engine/physics/ProjectedHull.h"

#include <cstdio>

namespace ka {

namespace {

bool XInOrder(ProjectedHull const& earlier, ProjectedHull const& record)
{
    return earlier.m_rXMin <= record.m_rXMin;
}

bool YInOrder(ProjectedHull const& earlier, ProjectedHull const& record)
{
    return earlier.m_rYMax >= record.m_rYMax;
}

// Each record from the second on moves back to just after the nearest earlier
// record it may follow (or the head); equal keys keep their order.
template <typename TInOrder>
void SortAfter(ProjectedHull* head, TInOrder inOrder)
{
    if (head == nullptr || head->m_pNext == nullptr) {
        return;
    }
    ProjectedHull* record = head->m_pNext->m_pNext;
    while (record != nullptr) {
        ProjectedHull* const next = record->m_pNext;
        ProjectedHull* const previous = record->m_pPrevious;
        if (previous != head && !inOrder(*previous, *record)) {
            ProjectedHull* target = previous->m_pPrevious;
            while (target != head && !inOrder(*target, *record)) {
                target = target->m_pPrevious;
            }
            previous->m_pNext = next;
            if (next != nullptr) {
                next->m_pPrevious = previous;
            }
            record->m_pPrevious = target;
            record->m_pNext = target->m_pNext;
            target->m_pNext->m_pPrevious = record;
            target->m_pNext = record;
        }
        record = next;
    }
}

}  // namespace

void insertion_sort(ProjectedHull* head)
{
    SortAfter(head, XInOrder);
}

void y_insertion_sort(ProjectedHull* head)
{
    SortAfter(head, YInOrder);
}

void printList(ProjectedHull* first)
{
    std::puts("BEGIN PRINT LIST\n");
    int count = 0;
    for (ProjectedHull* record = first; record != nullptr; record = record->m_pNext) {
        // %p: the address does not fit the 32 bits of %x on this host.
        std::printf("node: %p\nnode max position: %f\n\n", static_cast<void*>(record),
                    static_cast<double>(record->m_rYMax.ToFloat()));
        ++count;
    }
    std::printf("total nodes: %d\n", count);
    std::puts("END PRINT LIST\n");
}

}  // namespace ka
