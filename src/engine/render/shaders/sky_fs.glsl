// The gradient background, bottom colour to top.
in float vY;
uniform vec3 uBottom;
uniform vec3 uTop;
out vec4 oColor;
void main() { oColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vY)), 1.0); }
