// Edge smoothing after the picture is drawn, in place of multisampling (which a software
// rasteriser pays for in every pixel): where the brightness of the four diagonal neighbours
// changes across a pixel, the picture is blurred a little along the edge, not across it. Flat
// areas and fine detail with no edge direction are left as they are.
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel in texture coordinates
out vec4 oColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec3 m = texture(uScene, vUv).rgb;
  float lnw = Luma(texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
  float lne = Luma(texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb);
  float lsw = Luma(texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
  float lse = Luma(texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
  // The edge's direction from the neighbours' brightness; short edges are stretched to a pixel.
  vec2 dir = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 near = 0.5 * (texture(uScene, vUv - dir / 6.0).rgb + texture(uScene, vUv + dir / 6.0).rgb);
  vec3 far = 0.5 * near + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float lf = Luma(far);
  vec3 c = (lf < lo || lf > hi) ? near : far;  // the wide blur crossed another edge: the narrow one
  oColor = vec4(hi - lo < max(0.0312, hi * 0.125) ? m : c, 1.0);
}
