# Writes the scene of one level from its plan; see docs/levels.md.
# Wonder Village: two streets crossing at the tree's square, houses facing the
# streets with cats on their roofs, a dog, boardwalks, a frozen pond.
from common import *
t=Terrain(relief=0.9,seed=21,clearingRadius=30,features=[
    {"kind":0,"a":[30,34],"radius":16,"height":3.0},
    {"kind":0,"a":[-34,30],"radius":14,"height":2.5},
    {"kind":0,"a":[-30,-36],"radius":12,"height":2.0}])
L=Level(t,1,"LEVEL_WONDER_VILLAGE")
# Streets: packed snow strips from the square out along the four arms.
for name,x,z,yaw in [("StreetNS",0,0,0),("StreetEW",0,0,90)]:
    L.box_prop(name,"Street",x,z,(6,0.02,64),yaw,collider=False,cast=False,layer=8)
houses=[]  # (name, x, z, yaw, ridge direction)
variants=[0,1,2,3]
k=0
for arm,(ax,az) in enumerate([(0,1),(1,0),(0,-1),(-1,0)]):
    for side in (-1,1):
        for along in (16,26):
            # Position: `along` out the arm, 10 to the side; the door faces the street.
            px,pz=(ax*along+az*side*10, az*along+ax*side*10) if True else (0,0)
            if ax==0: px,pz=side*10,az*along
            else: px,pz=ax*along,side*10
            if ax==0: yaw=-90 if side>0 else 90
            else: yaw=180 if side>0 else 0
            name=f"House{k}"; k+=1
            L.house(name,px,pz,yaw,variant=variants[k%4])
            houses.append((name,px,pz,yaw))
# Boardwalks before a few doors, with candles on one.
L.porch("BoardwalkA",6,16,-90,(4,0.3,2.5))
L.porch("BoardwalkB",-16,-6,0,(4,0.3,2.5))
L.porch("BoardwalkC",16,6,180,(4,0.3,2.5))
L.candles("CandlesBoardwalkA",6.3,15)
L.ice("Pond",-8,8,(5,0.05,4),15)
L.fire("Fire0",7,-7)
L.fire("Fire1",-16,-24)
# Lanterns where the arms leave the square; festive trees by the doors.
for i,(x,z) in enumerate([(4.5,11),(-4.5,-11),(11,-4.5),(-11,4.5),(4.5,31),(-31,-4.5)]):
    L.lantern(f"Lantern{i}",x,z)
for i,(x,z) in enumerate([(-6,21),(21,-6),(6,-21),(-21,6)]):
    L.festive_tree(f"DoorTree{i}",x,z,1.5)
L.rock("RockA",-36,14,(3,2,2.5),30)
L.rock("RockB",24,-38,(2.6,1.8,2.2),70,1)
L.fence("FenceA",30,-20,10,90)
L.fence("FenceB",-20,30,10,0)
for i,(x,z) in enumerate([(-40,38),(-44,8),(-40,-24),(40,-8),(42,20),(18,42),(-12,44),(12,-44),(-26,-42),(38,-36),(30,24),(-26,22),(24,-26),(-24,-24)]):
    L.pine(f"Pine{i}",x,z,4.0+0.3*(i%4))
for x,z in [(0,40),(40,0),(0,-40),(-40,0),(30,30),(31,-31),(-30,30),(-31,-31)]: L.spawn(x,z)
for n,(x,z) in [("North",(0,30)),("East",(30,0)),("South",(0,-30)),("West",(-30,0))]: L.marker(n,x,z)
for x,z in [(1.5,22),(22,-1.5),(-1.5,-22),(-22,1.5),(20,20),(-20,-20)]: L.pickup(x,z)
L.santa=(0,0,-5)
L.start_view("Morning",(-8,-12,2.6),(-1.6,-3.4),0.3,38)
L.start_view("Overview",(0,-22,11),(0,-5),0.72,20,look=(0,0,2))
L.start_view("Evening",(12,10,4),(2.4,2.6),0.85,36)
L.start_view("Night",(6,-9,1.6),(1.3,-3.0),1.0,28,helplight=(1.8,-4.2))
# Rooftop cats: three points along every ridge, walks along it, jumps to the next roof in the row.
points=[]; graph={}
for name,x,z,yaw in houses:
    a=math.radians(yaw); rx,rz=math.cos(a),-math.sin(a)  # the ridge (local x) in the world
    ids=[]
    for j,off in enumerate((-2.6,0,2.6)):
        pid=f"{name}R{j}"; ids.append(pid)
        points.append({"name":pid,"position":[R(x+rx*off),R(L.ground(x,z)+5.4),R(z+rz*off)],"rotation":[0,R(yaw+(90 if j==2 else -90)),0]})
        graph[pid]=[]
    graph[ids[0]].append((ids[1],False)); graph[ids[1]].append((ids[0],False))
    graph[ids[1]].append((ids[2],False)); graph[ids[2]].append((ids[1],False))
byname={h[0]:h for h in houses}
# Rows: houses 4 apart on one side of an arm are neighbours (House 2k, 2k+1).
for i in range(0,len(houses),2):
    a,b=houses[i][0],houses[i+1][0]
    # the nearer ends of the two ridges
    ends=[(f"{a}R{p}",f"{b}R{q}") for p in (0,2) for q in (0,2)]
    pos={p["name"]:p["position"] for p in points}
    e=min(ends,key=lambda e: math.dist(pos[e[0]],pos[e[1]]))
    graph[e[0]].append((e[1],True)); graph[e[1]].append((e[0],True))
for p in points:
    p["components"]=[{"type":"CatRooftopPointScript","fields":{"neighbours":[{"point":f"Rooftops/{n}","jump":j} for n,j in graph[p["name"]]]}}]
rooftops={"name":"Rooftops","components":[{"type":"CatRooftopManagementScript","fields":{
    "catTemplates":[{"template":"Cat"}],"minCatCount":2,"maxCatCount":7,"canSpawnNone":False,
    "spawnPoints":[f"Rooftops/{p['name']}" for p in points]}}],"children":points}
dog={"name":"Dog","template":"Dog","position":L.P(3,-7),"rotation":[0,200,0]}
L.build(os.path.join(ROOT,'content','scenes','Level1.json'),
        treeFields={"xmasColorOptions":[{"colorA":"#FF2A2A","colorB":"#2AE86A"},{"colorA":"#FFC83A","colorB":"#FF4A2A"},{"colorA":"#6AE0FF","colorB":"#F4F4FF"},{"colorA":"#FF4AD2","colorB":"#FFC83A"}]},
        fog=(-30,-34,[16,3,12],0.4),fireflies=(-34,26,1.2),animals=[rooftops,dog])
print("Level1 written")
