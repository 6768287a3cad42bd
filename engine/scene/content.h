// Content: the registry of component types that scene and prefab files may name, and the
// reading of those files into object trees. Code that loads content includes this; the parts
// live in content_registry.h, tree_builder.h and json_field_reader.h.
#pragma once

#include "engine/scene/content_registry.h"
#include "engine/scene/tree_builder.h"
