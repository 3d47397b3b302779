/*
 * Splits an arena's rectangle into a grid of plain Arena cells laid out from the world origin, and
 * keeps each entity both in the cell at its position and in its own container. Initialise reads
 * the body through Arena, sizes the grid from the given cell sizes or from the screen of view 0,
 * and builds the cells. Load builds the entries' agents and hands each one to its cell. Every
 * Update runs only the cells the camera overlaps, tests done, then applies the own container's
 * queue. The cells destroy the agents; the own container listens only to drop its pointers.
 */
#include "framework/level/AutomaticArena.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Entity.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Scene.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Screen.h"
#include "engine/graphics2d/Window.h"

#include <algorithm>
#include <cstdlib>

namespace kafw {

KA_DEFINE_TYPE_INFO(AutomaticArena, ka::Agent);

namespace {

typedef AutomaticArena::Fixed Fixed;

// Whole pixels as a 16.16 raw value, without wrapping.
std::int64_t Raw(std::int64_t whole)
{
    // Done in 64 bits so that a cell edge plus or minus the margin cannot wrap; e.g. 1000 becomes
    // 65,536,000, which compares directly with the raw view rectangle.
    return whole * 65536;
}

// The whole part of a 16.16 product, rounded down.
std::int32_t WholeOfProduct(Fixed value, Fixed factor)
{
    std::int64_t const product = static_cast<std::int64_t>(value.GetRaw()) * factor.GetRaw();
    // A 16.16 by 16.16 product is 32.32; e.g. 1000 px (raw 65,536,000) times the 320-px reciprocal
    // 204 gives 13,369,344,000, which shifted by 32 is 3.
    return static_cast<std::int32_t>(product >> 32);
}

}  // namespace

// Built as a plain Arena without reading, so that this class's Initialise reads the body and then
// builds the grid.
AutomaticArena::AutomaticArena(ka::Scene& scene, std::istream& in, std::uint32_t cellWidth, std::uint32_t cellHeight)
    : Arena(scene),
      m_uColumns(0u),
      m_uRows(0u),
      m_uCellHeight(cellHeight),
      m_uCellWidth(cellWidth),
      m_iMargin(kMargin)
{
    Initialise(in);
}

AutomaticArena::~AutomaticArena()
{
    Unload();
    // Unload deletes the cells only when loaded; this also removes a grid that was built but never
    // loaded.
    DeleteCells();
}

void AutomaticArena::ScreenSize(std::int64_t& width, std::int64_t& height) const
{
    width = 0;
    height = 0;
    // Only view 0 is asked. With 0 x 0, ChooseCellSize halves down to 1.
    ka::Window* const view = m_Scene.GetView(0u);
    ka::Screen* const screen = view != nullptr ? view->GetScreen() : nullptr;
    if (screen == nullptr) {
        return;
    }
    ka::Rectangle mapping;
    screen->GetVirtualPixelMapping(mapping);
    width = std::abs(static_cast<std::int64_t>(mapping.right.ToInt()) - mapping.left.ToInt());
    height = std::abs(static_cast<std::int64_t>(mapping.bottom.ToInt()) - mapping.top.ToInt());
}

std::uint32_t AutomaticArena::ChooseCellSize(std::int64_t total, std::int64_t screen)
{
    std::int64_t size = total;
    // e.g. total 4000 on a 1000 screen: 4000 and 2000 are at least 1500, so the size halves twice,
    // to 1000.
    while (size > 1 && static_cast<double>(size) >= 1.5 * static_cast<double>(screen)) {
        size /= 2;
    }
    return static_cast<std::uint32_t>(size);
}

bool AutomaticArena::Initialise(std::istream& in)
{
    // Drops any earlier grid first, so a refused body or rectangle leaves no cells.
    DeleteCells();
    if (!Arena::Initialise(in)) {
        return false;
    }
    // The edges are inclusive: left 0 and right 3999 give 4000.
    std::int64_t const totalWidth = static_cast<std::int64_t>(m_iRight) - m_iLeft + 1;
    std::int64_t const totalHeight = static_cast<std::int64_t>(m_iBottom) - m_iTop + 1;
    if (totalWidth < 1 || totalHeight < 1) {
        ka::AutomationPrintf("AutomaticArena: rectangle (%d,%d) (%d,%d) has no extent; no cells\n", m_iLeft, m_iTop,
                             m_iRight, m_iBottom);
        return false;
    }
    std::int64_t screenWidth = 0;
    std::int64_t screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    // A nonzero size, whether given to the constructor or stored by an earlier Initialise, is used
    // as it is.
    std::uint32_t const cellWidth = m_uCellWidth != 0u ? m_uCellWidth : ChooseCellSize(totalWidth, screenWidth);
    std::uint32_t const cellHeight = m_uCellHeight != 0u ? m_uCellHeight : ChooseCellSize(totalHeight, screenHeight);
    // A cell larger than the whole still makes one column or row.
    std::uint64_t const columns = std::max<std::uint64_t>(1u, static_cast<std::uint64_t>(totalWidth) / cellWidth);
    std::uint64_t const rows = std::max<std::uint64_t>(1u, static_cast<std::uint64_t>(totalHeight) / cellHeight);
    // Multiplied in 64 bits before the check; e.g. 4000 x 3000 with 1000-px cells gives 4 x 3 =
    // 12.
    if (columns * rows > kMaxCells) {
        ka::AutomationPrintf("AutomaticArena: %llu x %llu cells of %u x %u exceed %u; no cells\n",
                             static_cast<unsigned long long>(columns), static_cast<unsigned long long>(rows),
                             cellWidth, cellHeight, kMaxCells);
        return false;
    }
    m_uCellWidth = cellWidth;
    m_uCellHeight = cellHeight;
    m_uColumns = static_cast<std::uint32_t>(columns);
    m_uRows = static_cast<std::uint32_t>(rows);
    // 1.0 / size in 16.16.
    m_ReciprocalWidth = Fixed::FromRaw(static_cast<Fixed::RawType>(65536u / cellWidth));
    // As for width: e.g. a 320-px cell gives raw 65536 / 320 = 204, truncated.
    m_ReciprocalHeight = Fixed::FromRaw(static_cast<Fixed::RawType>(65536u / cellHeight));
    std::uint32_t const count = m_uColumns * m_uRows;
    m_Cells.reserve(count);
    // Cell i sits at column i % columns and row i / columns; e.g. with 4 columns of 1000 px, cell
    // 5 spans 1000 to 2000 on both axes. A cell's right edge equals the next cell's left edge.
    for (std::uint16_t i = 0; i < count; ++i) {
        std::int64_t const left = static_cast<std::int64_t>(i % m_uColumns) * cellWidth;
        std::int64_t const top = static_cast<std::int64_t>(i / m_uColumns) * cellHeight;
        Arena* const cell = new Arena(m_Scene);
        cell->SetRectangle(static_cast<std::int32_t>(left), static_cast<std::int32_t>(left + cellWidth),
                           static_cast<std::int32_t>(top), static_cast<std::int32_t>(top + cellHeight));
        cell->Init();
        cell->SetParent(this);
        // This arena listens to each cell, so the cells' events reach OnEventOccurred.
        cell->AddListener(static_cast<ka::AgentContainer*>(this));
        m_Cells.push_back(cell);
    }
    return true;
}

Arena* AutomaticArena::GetCellAt(ka::Vector3 const& position) const
{
    if (m_Cells.empty()) {
        return nullptr;
    }
    // Multiplying by the reciprocal replaces a division. A negative whole part turns huge as
    // unsigned and is clamped to the last column or row.
    std::uint32_t column = static_cast<std::uint32_t>(WholeOfProduct(position.x, m_ReciprocalWidth));
    std::uint32_t row = static_cast<std::uint32_t>(WholeOfProduct(position.y, m_ReciprocalHeight));
    if (column >= m_uColumns) {
        column = m_uColumns - 1u;
    }
    if (row >= m_uRows) {
        row = m_uRows - 1u;
    }
    return m_Cells[row * m_uColumns + column];
}

void AutomaticArena::Load()
{
    // After Unload the cells are gone, so a second Load does nothing.
    if (m_bLoaded || m_Cells.empty()) {
        return;
    }
    m_bLoaded = true;
    for (Arena* cell : m_Cells) {
        cell->Load();
    }
    ForEachEntry([this](std::uint32_t index, std::uint32_t offset) {
        ka::Agent* const agent = CreateEntryAgent(index, offset);
        if (agent == nullptr) {
            return;
        }
        // Only entities have a position and so a cell; any other agent is taken down and freed
        // here.
        if (ka::dynamic_downcast<ka::Entity>(agent) == nullptr) {
            ka::AutomationPrintf("AutomaticArena: entry %u built a %s, not an entity; skipped\n", index,
                                 agent->GetTypeInfo()->m_szName);
            agent->Deinit();
            delete agent;
            return;
        }
        AddExternalAgent(agent);
    });
}

void AutomaticArena::Update(std::uint32_t deltaMs)
{
    // Nothing runs before Load or after Unload.
    if (!m_bLoaded) {
        return;
    }
    ka::Camera const* const camera = ka::Camera::s_pCurrentCamera;
    ka::Rectangle const view = camera != nullptr ? camera->GetViewRectangle() : ka::Rectangle();
    for (Arena* cell : m_Cells) {
        // Without a camera every cell runs.
        bool const visible = camera == nullptr ||
                             (Raw(std::int64_t(cell->GetLeft()) - m_iMargin) <= view.right.GetRaw() &&
                              view.left.GetRaw() <= Raw(std::int64_t(cell->GetRight()) + m_iMargin) &&
                              view.bottom.GetRaw() >= Raw(std::int64_t(cell->GetTop()) - m_iMargin) &&
                              view.top.GetRaw() <= Raw(std::int64_t(cell->GetBottom()) + m_iMargin));
        // The cell, grown by the margin, overlaps the view on both axes; e.g. a cell whose left
        // edge is 1000 still runs when the view's right edge is 980. Every cell is enabled or
        // disabled each frame.
        cell->Enable(visible);
        if (visible) {
            cell->Update(deltaMs);
        }
    }
    if (!m_bDone) {
        // CheckDone looks at the own container, which holds every agent of every cell.
        m_bDone = CheckDone();
    }
    // The own container is never updated, so its queued changes are applied here.
    ProcessQueues();
}

void AutomaticArena::AddExternalAgent(ka::Agent* agent)
{
    // The own container first: it then hears an agent's destruction before
    // the cell, which may delete the agent inside that announcement.
    if (Arena* const cell = CellOfEntity(agent)) {
        AddAgent(agent);
        cell->AddExternalAgent(agent);
    }
}

void AutomaticArena::RemoveExternalAgent(ka::Agent* agent)
{
    // The cell is looked up from the entity's current position.
    if (Arena* const cell = CellOfEntity(agent)) {
        cell->RemoveExternalAgent(agent);
        RemoveAgent(agent);
    }
}

Arena* AutomaticArena::CellOfEntity(ka::Agent* agent) const
{
    ka::Entity* const entity = ka::dynamic_downcast<ka::Entity>(agent);
    Arena* const cell = entity != nullptr ? GetCellAt(entity->GetPosition()) : nullptr;
    if (cell == nullptr) {
        ka::AutomationPrintf("AutomaticArena: only entities are kept in cells; agent left alone\n");
    }
    return cell;
}

void AutomaticArena::PrePhysics()
{
    // Only the cells that the last Update left enabled pass the hook on.
    for (Arena* cell : m_Cells) {
        if (cell->IsEnabled()) {
            cell->PrePhysics();
        }
    }
}

void AutomaticArena::PostPhysics()
{
    for (Arena* cell : m_Cells) {
        if (cell->IsEnabled()) {
            cell->PostPhysics();
        }
    }
}

void AutomaticArena::Unload()
{
    if (!m_bLoaded) {
        return;
    }
    m_bLoaded = false;
    // The own container stops listening first, so the destructions that DeleteCells causes never
    // reach OnEventOccurred here.
    for (ka::Agent* agent : m_Agents) {
        agent->RemoveListener(static_cast<ka::AgentContainer*>(this));
    }
    RemoveAllAgents();
    DeleteCells();
}

void AutomaticArena::DeleteCells()
{
    for (Arena* cell : m_Cells) {
        cell->Unload();
        cell->RemoveListener(static_cast<ka::AgentContainer*>(this));
        delete cell;
    }
    m_Cells.clear();
}

void AutomaticArena::OnEventOccurred(ka::Agent* agent, ka::EventData const* data)
{
    if (std::find(m_Cells.begin(), m_Cells.end(), agent) != m_Cells.end()) {
        Arena::OnEventOccurred(agent, data);
        return;
    }
    // Other events of agents are ignored. A destruction only erases the pointer from all four
    // lists, because the cell does the deleting.
    if (data == nullptr || data->m_uType != ka::Agent::kEventDestroyed) {
        return;
    }
    for (ka::AgentContainer::AgentList* list : {&m_Agents, &m_Additions, &m_Removals, &m_Destructions}) {
        list->erase(std::remove(list->begin(), list->end(), agent), list->end());
    }
}

void AutomaticArena::DrawBounds()
{
    // Draws the cells only, not the arena's own rectangle.
    for (Arena* cell : m_Cells) {
        cell->DrawBounds();
    }
}

}  // namespace kafw
