# Writes the scene of one level from its plan; see docs/levels.md.
# Fancy Forest: rolling hills under dense pines that snowmen must wind through,
# clearings joined by trails, a wolf roaming between the clearings, foxes and
# hares that hide in the thickets during waves, a pond and a hunter's cabin.
from common import *
base=Terrain(resolution=101,relief=2.4,seed=55,clearingRadius=9)
clear=[((0,0),9),((22,16),6),((-24,12),6),((-14,-24),7),((24,-20),6)]
feat=[]
for (x,z),r in clear[1:]:
    feat.append({"kind":1,"a":[x,z],"radius":r,"height":R(base.ground(x,z)),"ramp":4})
t=Terrain(resolution=101,relief=2.4,seed=55,clearingRadius=9,features=feat)
L=Level(t,3,"LEVEL_FANCY_FOREST")
spawnDeg=[20,75,140,200,255,320]
def polar(deg,r): a=math.radians(deg); return (r*math.sin(a), r*math.cos(a))
spawnAt=[polar(d,38) for d in spawnDeg]
# Trails: the tree to each spawn, through the clearing nearest the way.
def nearest_clearing(p): return min(clear[1:],key=lambda c: math.dist(c[0],p)+math.dist(c[0],(0,0)))[0]
trails=[]
for s in spawnAt:
    c=nearest_clearing(s)
    trails.append([(0,0),c,s])
def seg_dist(p,a,b):
    ax,az=a; bx,bz=b; dx,dz=bx-ax,bz-az; l2=dx*dx+dz*dz
    t_=max(0,min(1,((p[0]-ax)*dx+(p[1]-az)*dz)/l2)) if l2 else 0
    return math.dist(p,(ax+dx*t_,az+dz*t_))
def trail_dist(p): return min(seg_dist(p,tr[i],tr[i+1]) for tr in trails for i in range(len(tr)-1))
# The cabin, its porch and the pond.
L.house("Cabin",28,-23,-40,(6,4.5,5),3)
L.porch("CabinPorch",25.6,-20.2,-40,(3.6,0.3,2))
L.candles("CandlesCabin",25.6,-20.4)
L.ice("Pond",-15,-25,(7,0.05,5),-10)
L.porch("Jetty",-15,-21.2,-10,(1.6,0.3,2.6))
L.fire("Fire0",21,13)
L.fire("Fire1",-10.5,-20.5)
for i,(x,z) in enumerate([(4,7),(-6,-5.5),(17,12),(-19,9),(-9,-19),(19,-15)]):
    L.lantern(f"TrailLantern{i}",x,z)
for i,(x,z) in enumerate([(25,19),(-27,15),(-18,-29),(5.5,-4)]):
    L.festive_tree(f"ClearingTree{i}",x,z,1.5)
L.rock("RockA",-27,8,(2.6,1.8,2.2),20)
L.rock("RockB",26,12,(2.2,1.4,1.8),70,1)
L.fence("CabinFence",31,-17,6,-40)
# Stumps of the keep-clear: nothing grows on a trail, in a clearing, on a prop.
props=[(o["position"][0],o["position"][2],4.5) for o in L.props]+[(o["position"][0],o["position"][2],2.5) for o in L.decor+L.festive]+[(f["position"][0],f["position"][2],2.5) for f in L.fires]
random.seed(5)
pines=[]
step=3.3
for gx in range(-15,16):
    for gz in range(-15,16):
        x=gx*step+random.uniform(-1.1,1.1); z=gz*step+random.uniform(-1.1,1.1)
        r=math.hypot(x,z)
        if r>46 or t.ground(x,z)<-0.3: continue
        if any(math.dist((x,z),c)<rad+1.8 for c,rad in clear): continue
        if trail_dist((x,z))<2.6: continue
        if any(math.dist((x,z),(px,pz))<pr for px,pz,pr in props): continue
        if any(math.dist((x,z),s)<3.5 for s in spawnAt): continue
        if r>38 and random.random()<0.45: continue
        pines.append((x,z))
for i,(x,z) in enumerate(pines):
    L.pine(f"Pine{i}",x,z,3.8+random.uniform(0,1.6),solid=math.hypot(x,z)<42,yaw=random.uniform(0,360))
for x,z in spawnAt: L.spawn(x,z)
for n,deg in [("North",0),("East",90),("South",180),("West",270)]:
    x,z=polar(deg,30); L.marker(n,x,z)
for x,z in [(22,20),(-24,16),(-10,-28),(20,-22),(6,14),(-13,4)]:
    L.pickup(x,z)
L.santa=(0,0,-4)
L.start_view("Morning",(-7,-8,2.2),(-1.5,-3.2),0.3,36)
L.start_view("Overview",(0,-20,11),(0,-4),0.72,20,look=(0,0,2))
L.start_view("Evening",(8,8,3.2),(2.2,2.5),0.85,34)
L.start_view("Night",(5.5,-7.5,1.5),(1.3,-3.0),1.0,28,helplight=(1.7,-4.3))
navs=[]
for i,((x,z),r) in enumerate(clear[1:]):
    navs.append({"name":f"WolfPoint{i}","position":L.P(x+1.5,z-1.5),"rotation":[0,i*90,0]})
wolfPoints={"name":"WolfPoints","children":navs}
wolf={"name":"Wolf","template":"Wolf","position":L.P(20,14),
      "components":[{"type":"WolfScript","fields":{"navPoints":[f"WolfPoints/{n['name']}" for n in navs]}}]}
hides=[]
for i,(x,z) in enumerate([(31,27),(-33,21),(-27,-33),(35,-31),(8,-33),(-6,33)]):
    # a gap among the trees nearest to the wanted spot
    best=min([(x+dx*0.5,z+dz*0.5) for dx in range(-6,7) for dz in range(-6,7)],key=lambda p: -min(math.dist(p,q) for q in pines)+0.05*math.dist(p,(x,z)))
    hides.append({"name":f"Hide{i}","position":L.P(*best)})
hideObj={"name":"HidingPlaces","children":hides}
def spawner(name,x,z,templates,mn,mx):
    return {"name":name,"position":L.P(x,z),"components":[{"type":"WanderingAnimalSpawnerScript","fields":{
        "minAnimals":mn,"maxAnimals":mx,"canSpawnNone":False,"distance":5,"spawnOnNavMesh":True,
        "animalTemplates":[{"template":t_} for t_ in templates],"hidePositions":[f"HidingPlaces/{h['name']}" for h in hides]}}]}
sp=[spawner("Foxes",22,16,["Fox"],1,4),spawner("Hares",-24,12,["Hare"],2,6),spawner("MoreHares",24,-20,["Hare","Fox"],1,4)]
L.build(os.path.join(ROOT,'content','scenes','Level3.json'),
        treeFields={"baseFogDensity":0.07,"nightFogDensity":0.08,"snowmanCoordinationFogDensity":0.08,
                    "xmasColorOptions":[{"colorA":"#FFC83A","colorB":"#FF2A2A"},{"colorA":"#2AE86A","colorB":"#F4F4FF"},{"colorA":"#FF4AD2","colorB":"#6AE0FF"},{"colorA":"#3A7BFF","colorB":"#FFC83A"}]},
        fog=(-30,26,[16,3,14],0.5),fireflies=(-24,12,1.2),animals=[wolfPoints,wolf,hideObj]+sp)
print("Level3 written", len(pines), "pines")
