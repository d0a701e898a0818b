// uMode 0: flat; 1: ribbon with soft long edges; 2: round particle; 3: square particle.
in vec4 vColor;
in vec2 vUv;
uniform vec4 uTint;
uniform int uMode;
out vec4 oColor;
void main() {
  vec4 c = vColor * uTint;
  if (uMode == 1) c.a *= smoothstep(0.0, 0.12, min(vUv.y, 1.0 - vUv.y));
  if (uMode == 2) c.a *= 1.0 - smoothstep(0.45, 1.0, length(vUv * 2.0 - 1.0));
  if (c.a <= 0.002) discard;
  oColor = c;
}
