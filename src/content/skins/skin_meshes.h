#pragma once
// The shapes a ball skin can take besides the plain sphere, all about as big as the ball
// (radius `_radius`, centred on the origin) so the ball's sphere collider still fits them.
// Each mesh is new; the caller paints it (surface_patterns.h) and shares it.
#include <memory>

#include "content/skins/surface_patterns.h"

namespace eng {
class Mesh;
}

namespace content::skins {

// A smooth sphere fine enough for crisp painted patterns.
std::shared_ptr<eng::Mesh> FineSphere(float _radius);
// A low-poly sphere with flat facets, each facet painted in one colour (a disco ball).
std::shared_ptr<eng::Mesh> FacetedSphere(float _radius, int _segments, int _rings, const Pattern& _pattern);
// A cut gem: table, crown, girdle and pavilion with flat facets.
std::shared_ptr<eng::Mesh> Gem(float _radius, int _sides, const Pattern& _pattern);
// A cube with rounded edges and the pips of a die.
std::shared_ptr<eng::Mesh> Die(float _radius, eng::Color _body, eng::Color _pips);
// A small planet with a tilted ring around it.
std::shared_ptr<eng::Mesh> RingedPlanet(float _radius, const Pattern& _planet, const Pattern& _ring);

}  // namespace content::skins
