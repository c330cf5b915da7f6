#pragma once

// Puts every game singleton and process-wide cache back as a fresh start finds it: tweens
// first (no completion may reach a manager that is gone), then the scene and sound
// managers, the picture cache, the shared generator and the asset table. Call it while the
// stage still exists, so scenes let go of their children on it.
void resetGameState();
