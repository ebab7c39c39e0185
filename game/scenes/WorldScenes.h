#pragma once

class Scene;

// The one place that says which scene belongs to which world: 1 the tree,
// 2 the waterfall, 3 the statue, 4 the island, 5 the cave. A world outside
// 1..5 gets the cave, as the last world.
Scene* NewWorldScene(int world);

// The world's scene in gScenes, made when its slot is still empty; the five
// slots are made first when they are missing. gScenes owns what it makes;
// null for a world outside 1..5.
Scene* WorldScene(int world);
