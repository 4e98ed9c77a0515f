#pragma once

namespace engine {

// How a navigation mesh is built: the agent it is built for and the voxel grid. Lengths
// in metres, angles in degrees. The defaults build a 100 m square arena in well under a
// quarter of a second on one core.
struct NavSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;

    float cellSize = 0.2f;             // horizontal voxel size; the radius is rounded up to it
    float cellHeight = 0.1f;           // vertical voxel size
    float regionMinSize = 8.f;         // islands smaller than this (cells, per side) are dropped
    float regionMergeSize = 20.f;      // regions smaller than this (cells, per side) are merged
    float edgeMaxLength = 12.f;        // metres; 0: no limit
    float edgeMaxError = 1.3f;         // cells a simplified border may stray from the voxels
    float detailSampleDistance = 6.f;  // cells, at least 1
    float detailSampleMaxError = 1.f;  // cell heights
};

}  // namespace engine
