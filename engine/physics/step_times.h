// Where the processor time of physics steps goes, phase by phase, for benchmarks that set
// Bullet's own work apart from ours. Collected only while a caller hands the world a record.
#pragma once

namespace engine {

struct StepTimes {
    // Seconds of this thread's processor time, summed over the steps.
    double records = 0.0;     // what game code changed, up to the poses
    double poses = 0.0;       // moved poses to Bullet, which updates its broadphase
    double resting = 0.0;     // bodies leaving and coming back to Bullet's world
    double simulation = 0.0;  // Bullet's own step
    double writeBack = 0.0;   // simulated poses to their transforms
    double triggers = 0.0;    // trigger events, game code's callbacks included
    long steps = 0;
};

}  // namespace engine
