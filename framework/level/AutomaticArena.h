// An arena cut into a grid of plain arenas (cells) from the world origin, of
// which only those near the camera run: each agent lives in the cell of its
// position, which updates it, and in the automatic arena's own container,
// which answers lookups and the done test but is never updated itself.
#pragma once

#include "framework/level/Arena.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace kafw {

// Main thread only. Its type record does not derive from Arena's: a type test
// for Arena does not match it. Every agent must be a ka::Entity (others are
// reported and skipped).
class AutomaticArena : public Arena {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    // Pixels around a cell within which the camera keeps it running.
    static constexpr std::int32_t kMargin = 25;
    // The most cells a grid may have (the cells are counted in 16 bits).
    static constexpr std::uint32_t kMaxCells = 65535u;

    // Cell sizes in whole pixels; 0 chooses a size below 1.5 screens. Reads
    // the body with Initialise.
    AutomaticArena(ka::Scene& scene, std::istream& in, std::uint32_t cellWidth, std::uint32_t cellHeight);
    // Unload, then the cells not yet deleted.
    ~AutomaticArena() override;

    // Enables and updates the cells the camera sees (with the margin),
    // disables the others, sets the done flag, then applies the queued
    // changes of its own container.
    void Update(std::uint32_t deltaMs) override;
    // Into or out of the own container and the cell of the entity's position
    // (the own container listens to the agent before the cell does).
    void AddExternalAgent(ka::Agent* agent) override;
    void RemoveExternalAgent(ka::Agent* agent) override;
    // Each enabled cell's.
    void PrePhysics() override;
    void PostPhysics() override;
    // Builds the agents into the own container and their cells at once (not
    // queued: an agent a cell deletes is never added afterwards); nothing
    // without a grid or once unloaded (the cells are gone then).
    void Load() override;
    // Lets go of the agents, then unloads (destroying the agents) and deletes
    // every cell.
    void Unload() override;
    // The arena body, then the grid from the view's screen. A rectangle of no
    // extent or a grid of more than kMaxCells cells is refused with a debug
    // line: no cells (HasGrid false), the stream stays as the body left it.
    bool Initialise(std::istream& in) override;
    // Each cell's.
    void DrawBounds() override;
    // A cell's destruction as in any container. An agent's destruction is
    // its cell's to carry out: the own container only forgets the agent.
    void OnEventOccurred(ka::Agent* agent, ka::EventData const* data) override;

    // The cell of a world position: a column or row outside the grid (also
    // a negative one) is the last.
    Arena* GetCellAt(ka::Vector3 const& position) const;
    bool HasGrid() const { return !m_Cells.empty(); }
    std::vector<Arena*> const& GetCells() const { return m_Cells; }
    std::uint32_t GetColumns() const { return m_uColumns; }
    std::uint32_t GetRows() const { return m_uRows; }
    std::uint32_t GetCellWidth() const { return m_uCellWidth; }
    std::uint32_t GetCellHeight() const { return m_uCellHeight; }

private:
    // Whole-pixel size of the scene's view 0's screen; 0 x 0 without one.
    void ScreenSize(std::int64_t& width, std::int64_t& height) const;
    // The chosen size for a total extent on a screen extent: halved while at
    // least 1.5 screens.
    static std::uint32_t ChooseCellSize(std::int64_t total, std::int64_t screen);
    void DeleteCells();
    // The cell of an entity's position; null (reported) for a non-entity or without a grid.
    Arena* CellOfEntity(ka::Agent* agent) const;

    std::vector<Arena*> m_Cells;  // owned, row by row
    std::uint32_t m_uColumns;
    std::uint32_t m_uRows;
    std::uint32_t m_uCellHeight;
    std::uint32_t m_uCellWidth;
    Fixed m_ReciprocalHeight;
    Fixed m_ReciprocalWidth;
    std::int32_t m_iMargin;
};

}  // namespace kafw
