// Camera-facing quads, one instance per live particle, lit like the scene.
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_color;

out vec2 v_corner;
out vec4 v_color;
out float v_fog;
out vec4 v_fogVolumes;

void main() {
    vec3 centre = i_positionSize.xyz;
    float seed = hash13(centre * 3.1);
    centre += u_wind.xyz * (0.04 * sin(u_time.x * u_wind.w + seed * 6.28));
    vec3 world = centre + (u_cameraRight.xyz * a_corner.x + u_cameraUp.xyz * a_corner.y) * (i_positionSize.w * 0.5);
    vec3 light = u_ambientUp.rgb;
    int dirCount = int(u_counts.x);
    for (int i = 0; i < dirCount; ++i) light += u_dirColor[i].rgb * (0.35 + 0.35 * max(u_dirDirection[i].y, 0.0));
    light += pointLights(centre, normalize(u_cameraPos.xyz - centre), 1.0);
    // Flakes and puffs scatter light all round: brighter than the sky behind them.
    light = light * 1.5 + u_ambientUp.rgb * 0.6;
    v_color = vec4(i_color.rgb * light, i_color.a);
    v_corner = a_corner;
    v_fog = fogKeep(world);
    v_fogVolumes = fogVolumes(world);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
