/*
** Installs the "shop" sample database: a small tea and garden shop with its
** categories, suppliers, products, customers, employees, orders and order
** lines. Written as the install scripts of that time are written: guards
** read the system tables, dates are month-first, every batch ends in GO.
*/

SET NOCOUNT ON
GO

USE "master"
GO
if exists (select * from sysdatabases where name='shop')
	drop database shop
GO

CREATE DATABASE shop
GO

exec sp_dboption 'shop','trunc. log on chkpt.','true'
exec sp_dboption 'shop','select into/bulkcopy','true'
GO

set quoted_identifier on
GO

SET DATEFORMAT mdy
GO

use "shop"
go

if exists (select * from sysobjects where id = object_id('dbo.Sales by Category') and sysstat & 0xf = 2)
	drop view "dbo"."Sales by Category"
GO
if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[ProductHistory]') and OBJECTPROPERTY(id, N'IsProcedure') = 1)
	drop procedure [dbo].[ProductHistory]
GO
if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[OrdersBetween]') and OBJECTPROPERTY(id, N'IsProcedure') = 1)
	drop procedure [dbo].[OrdersBetween]
GO
if exists (select * from sysobjects where id = object_id('dbo.Order Lines') and sysstat & 0xf = 3)
	drop table "dbo"."Order Lines"
GO
if exists (select * from sysobjects where id = object_id('dbo.Orders') and sysstat & 0xf = 3)
	drop table "dbo"."Orders"
GO
if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[Products]') and OBJECTPROPERTY(id, N'IsUserTable') = 1)
	drop table [dbo].[Products]
GO
if exists (select * from INFORMATION_SCHEMA.TABLES where TABLE_NAME = 'Categories')
	drop table "Categories"
GO
if exists (select * from sysobjects where id = object_id('dbo.Suppliers') and sysstat & 0xf = 3)
	drop table "dbo"."Suppliers"
GO
if exists (select * from sysobjects where id = object_id('dbo.Customers') and sysstat & 0xf = 3)
	drop table "dbo"."Customers"
GO
if exists (select * from sysobjects where id = object_id('dbo.Employees') and sysstat & 0xf = 3)
	drop table "dbo"."Employees"
GO

CREATE TABLE "Employees" (
	"EmployeeID" "int" IDENTITY (1, 1) NOT NULL ,
	"LastName" nvarchar (20) NOT NULL ,
	"FirstName" nvarchar (10) NOT NULL ,
	"Title" nvarchar (30) NULL ,
	"BirthDate" "datetime" NULL ,
	"HireDate" "datetime" NULL ,
	"Notes" "ntext" NULL ,
	"ReportsTo" "int" NULL ,
	CONSTRAINT "PK_Employees" PRIMARY KEY  CLUSTERED
	(
		"EmployeeID"
	),
	CONSTRAINT "FK_Employees_Employees" FOREIGN KEY
	(
		"ReportsTo"
	) REFERENCES "dbo"."Employees" (
		"EmployeeID"
	),
	CONSTRAINT "CK_Birthdate" CHECK (BirthDate < getdate())
)
GO
 CREATE  INDEX "LastName" ON "dbo"."Employees"("LastName")
GO

CREATE TABLE "Categories" (
	"CategoryID" "int" IDENTITY (1, 1) NOT NULL ,
	"CategoryName" nvarchar (15) NOT NULL ,
	"Description" "ntext" NULL ,
	CONSTRAINT "PK_Categories" PRIMARY KEY  CLUSTERED
	(
		"CategoryID"
	)
)
GO
 CREATE  INDEX "CategoryName" ON "dbo"."Categories"("CategoryName")
GO

CREATE TABLE "Suppliers" (
	"SupplierID" "int" IDENTITY (1, 1) NOT NULL ,
	"CompanyName" nvarchar (40) NOT NULL ,
	"City" nvarchar (15) NULL ,
	"Country" nvarchar (15) NULL ,
	"Phone" nvarchar (24) NULL ,
	CONSTRAINT "PK_Suppliers" PRIMARY KEY  CLUSTERED
	(
		"SupplierID"
	)
)
GO

CREATE TABLE "Customers" (
	"CustomerID" nchar (5) NOT NULL ,
	"CompanyName" nvarchar (40) NOT NULL ,
	"ContactName" nvarchar (30) NULL ,
	"City" nvarchar (15) NULL ,
	"Country" nvarchar (15) NULL ,
	CONSTRAINT "PK_Customers" PRIMARY KEY  CLUSTERED
	(
		"CustomerID"
	)
)
GO
 CREATE  INDEX "City" ON "dbo"."Customers"("City")
GO

CREATE TABLE "Products" (
	"ProductID" "int" IDENTITY (1, 1) NOT NULL ,
	"ProductName" nvarchar (40) NOT NULL ,
	"SupplierID" "int" NULL ,
	"CategoryID" "int" NULL ,
	"Unit Price" "money" NULL CONSTRAINT "DF_Products_UnitPrice" DEFAULT (0),
	"UnitsInStock" "smallint" NULL CONSTRAINT "DF_Products_UnitsInStock" DEFAULT (0),
	"Discontinued" "bit" NOT NULL CONSTRAINT "DF_Products_Discontinued" DEFAULT (0),
	"Picture" "image" NULL ,
	CONSTRAINT "PK_Products" PRIMARY KEY  CLUSTERED
	(
		"ProductID"
	),
	CONSTRAINT "FK_Products_Categories" FOREIGN KEY
	(
		"CategoryID"
	) REFERENCES "dbo"."Categories" (
		"CategoryID"
	),
	CONSTRAINT "FK_Products_Suppliers" FOREIGN KEY
	(
		"SupplierID"
	) REFERENCES "dbo"."Suppliers" (
		"SupplierID"
	),
	CONSTRAINT "CK_Products_UnitPrice" CHECK ([Unit Price] >= 0)
)
GO
 CREATE  INDEX "CategoryID" ON "dbo"."Products"("CategoryID")
GO
 CREATE  INDEX "SupplierID" ON "dbo"."Products"("SupplierID")
GO

CREATE TABLE "Orders" (
	"OrderID" "int" IDENTITY (1, 1) NOT NULL ,
	"CustomerID" nchar (5) NULL ,
	"EmployeeID" "int" NULL ,
	"OrderDate" "datetime" NULL ,
	"ShippedDate" "datetime" NULL ,
	"Freight" "money" NULL CONSTRAINT "DF_Orders_Freight" DEFAULT (0),
	"ShipCity" nvarchar (15) NULL ,
	CONSTRAINT "PK_Orders" PRIMARY KEY  CLUSTERED
	(
		"OrderID"
	),
	CONSTRAINT "FK_Orders_Customers" FOREIGN KEY
	(
		"CustomerID"
	) REFERENCES "dbo"."Customers" (
		"CustomerID"
	),
	CONSTRAINT "FK_Orders_Employees" FOREIGN KEY
	(
		"EmployeeID"
	) REFERENCES "dbo"."Employees" (
		"EmployeeID"
	)
)
GO
 CREATE  INDEX "CustomerID" ON "dbo"."Orders"("CustomerID")
GO
 CREATE  INDEX "OrderDate" ON "dbo"."Orders"("OrderDate")
GO

CREATE TABLE "Order Lines" (
	"OrderID" "int" NOT NULL ,
	"ProductID" "int" NOT NULL ,
	"Unit Price" "money" NOT NULL CONSTRAINT "DF_Order_Lines_UnitPrice" DEFAULT (0),
	"Quantity" "smallint" NOT NULL CONSTRAINT "DF_Order_Lines_Quantity" DEFAULT (1),
	"Discount" "real" NOT NULL CONSTRAINT "DF_Order_Lines_Discount" DEFAULT (0),
	CONSTRAINT "PK_Order_Lines" PRIMARY KEY  CLUSTERED
	(
		"OrderID",
		"ProductID"
	),
	CONSTRAINT "FK_Order_Lines_Orders" FOREIGN KEY
	(
		"OrderID"
	) REFERENCES "dbo"."Orders" (
		"OrderID"
	),
	CONSTRAINT "FK_Order_Lines_Products" FOREIGN KEY
	(
		"ProductID"
	) REFERENCES "dbo"."Products" (
		"ProductID"
	),
	CONSTRAINT "CK_Quantity" CHECK (Quantity > 0)
)
GO
 CREATE  INDEX "OrderID" ON "dbo"."Order Lines"("OrderID")
GO
 CREATE  INDEX "ProductID" ON "dbo"."Order Lines"("ProductID")
GO

create view "Sales by Category" AS
SELECT Categories.CategoryID, Categories.CategoryName, Products.ProductName,
	Sum(CONVERT(money,("Order Lines"."Unit Price"*Quantity*(1-Discount)/100))*100) AS ProductSales
FROM 	(Categories INNER JOIN Products ON Categories.CategoryID = Products.CategoryID)
		INNER JOIN "Order Lines" ON Products.ProductID = "Order Lines".ProductID
GROUP BY Categories.CategoryID, Categories.CategoryName, Products.ProductName
GO

create view "Orders per Employee" AS
SELECT Employees.EmployeeID, Employees.LastName, COUNT(Orders.OrderID) AS OrderCount
FROM Employees LEFT JOIN Orders ON Employees.EmployeeID = Orders.EmployeeID
GROUP BY Employees.EmployeeID, Employees.LastName
GO

create procedure "ProductHistory" @CustomerID nchar(5)
AS
SELECT ProductName, Total=SUM(Quantity)
FROM Products P, "Order Lines" L, Orders O
WHERE O.CustomerID = @CustomerID
AND O.OrderID = L.OrderID AND L.ProductID = P.ProductID
GROUP BY ProductName
GO

create procedure "OrdersBetween"
	@Beginning_Date DateTime, @Ending_Date DateTime AS
SELECT Orders.ShippedDate, Orders.OrderID, Orders.Freight
FROM Orders
WHERE Orders.ShippedDate Between @Beginning_Date And @Ending_Date
ORDER BY Orders.ShippedDate
GO

ALTER TABLE "Order Lines" NOCHECK CONSTRAINT ALL
GO
ALTER TABLE "Orders" NOCHECK CONSTRAINT ALL
GO

set identity_insert "Categories" on
go
INSERT "Categories"("CategoryID","CategoryName","Description") VALUES(1,'Teas','Loose leaf and bagged teas from four continents')
INSERT "Categories"("CategoryID","CategoryName","Description") VALUES(2,'Pots & Cups','Teapots, cups, strainers')
INSERT "Categories"("CategoryID","CategoryName","Description") VALUES(3,'Garden','Seeds, bulbs and hand tools')
go
set identity_insert "Categories" off
go

set identity_insert "Suppliers" on
go
INSERT "Suppliers"("SupplierID","CompanyName","City","Country","Phone") VALUES(1,'Hollow Lane Growers','Ashford','UK','(01233) 555 0142')
INSERT "Suppliers"("SupplierID","CompanyName","City","Country","Phone") VALUES(2,'Kettleworks','Lyon','France','04.72.55.10.10')
INSERT "Suppliers"("SupplierID","CompanyName","City","Country","Phone") VALUES(3,'Terra Verde S.A.','Rosario','Argentina','(0341) 555-2290')
go
set identity_insert "Suppliers" off
go

set identity_insert "Products" on
go
INSERT "Products"("ProductID","ProductName","SupplierID","CategoryID","Unit Price","UnitsInStock","Discontinued","Picture") VALUES(1,'Morning Mist Green',1,1,$12.50,40,0,0x89504E470D0A1A0A0000)
INSERT "Products"("ProductID","ProductName","SupplierID","CategoryID","Unit Price","UnitsInStock","Discontinued","Picture") VALUES(2,'Smoky Hill Black',1,1,14.25,25,0,0xFFD8FFE000104A464946)
INSERT "Products"("ProductID","ProductName","SupplierID","CategoryID","Unit Price","UnitsInStock","Discontinued","Picture") VALUES(3,'Cast Iron Pot 1l',2,2,$48.9900,6,0,NULL)
INSERT "Products"("ProductID","ProductName","SupplierID","CategoryID","Unit Price","UnitsInStock","Discontinued","Picture") VALUES(4,'Bone China Cup',2,2,7.1234,120,1,0x00)
INSERT "Products"("ProductID","ProductName","SupplierID","CategoryID","Unit Price","UnitsInStock","Discontinued","Picture") VALUES(5,'Tomato Seeds ''Rosa''',3,3,2.05,300,0,0x0102030405060708090A0B0C0D0E0F10)
INSERT "Products"("ProductID","ProductName","SupplierID","CategoryID","Unit Price","UnitsInStock","Discontinued","Picture") VALUES(6,'Trowel',3,3,$92233720368.5477,3,0,NULL)
go
set identity_insert "Products" off
go

INSERT "Customers" VALUES('ALDER','Alder & Finch','Maria Ortega','Madrid','Spain')
INSERT "Customers" VALUES('BRKSD','Brookside Deli','Tom O''Neill','Cork','Ireland')
INSERT "Customers" VALUES('CAMEL','Camelia Salón de Té','Lucía Ferrán','Córdoba','Argentina')
INSERT "Customers" VALUES('DUNE ','Dune Café','Sam Reyes','Lisboa','Portugal')
go

set identity_insert "Employees" on
go
INSERT "Employees"("EmployeeID","LastName","FirstName","Title","BirthDate","HireDate","Notes","ReportsTo") VALUES(1,'Marsh','Helen','Owner','3/14/1950','1/2/1992','Opened the shop in 1992.',NULL)
INSERT "Employees"("EmployeeID","LastName","FirstName","Title","BirthDate","HireDate","Notes","ReportsTo") VALUES(2,'Quill','Arthur','Shop Manager','11/30/1961','5/1/1992','Runs the counter; knows every customer by name.',1)
INSERT "Employees"("EmployeeID","LastName","FirstName","Title","BirthDate","HireDate","Notes","ReportsTo") VALUES(3,'Okafor','Grace','Sales','7/16/1970','8/14/1994',NULL,2)
go
set identity_insert "Employees" off
go

set identity_insert "Orders" on
go
INSERT "Orders"("OrderID","CustomerID","EmployeeID","OrderDate","ShippedDate","Freight","ShipCity") VALUES(10001,'ALDER',2,CONVERT(datetime, '7/4/1996'),'7/16/1996',$32.38,'Madrid')
INSERT "Orders"("OrderID","CustomerID","EmployeeID","OrderDate","ShippedDate","Freight","ShipCity") VALUES(10002,'BRKSD',3,'7/5/1996','7/10/1996',11.61,'Cork')
INSERT "Orders"("OrderID","CustomerID","EmployeeID","OrderDate","ShippedDate","Freight","ShipCity") VALUES(10003,'CAMEL',3,'12/31/1996 17:45:00','1/13/1997',65.83,'Córdoba')
INSERT "Orders"("OrderID","CustomerID","EmployeeID","OrderDate","ShippedDate","Freight","ShipCity") VALUES(10004,'ALDER',2,'2/29/1996',NULL,0,'Madrid')
INSERT "Orders"("OrderID","CustomerID","EmployeeID","OrderDate","ShippedDate","Freight","ShipCity") VALUES(10005,'DUNE ',1,'10/1/1997','10/3/1997',$0.0100,'Lisboa')
go
set identity_insert "Orders" off
go

INSERT "Order Lines" VALUES(10001,1,12.50,10,0)
INSERT "Order Lines" VALUES(10001,3,48.99,1,0.15)
INSERT "Order Lines" VALUES(10002,2,14.25,4,0)
INSERT "Order Lines" VALUES(10003,4,7.1234,12,0.05)
INSERT "Order Lines" VALUES(10003,5,2.05,30,0)
INSERT "Order Lines" VALUES(10004,6,$92233720368.5477,1,0)
INSERT "Order Lines" VALUES(10005,1,12.5,2,0.25)
go

ALTER TABLE "Order Lines" CHECK CONSTRAINT ALL
GO
ALTER TABLE "Orders" CHECK CONSTRAINT ALL
GO

-- The first orders of the shop, in a table of their own.
SET ROWCOUNT 2
SELECT OrderID, CustomerID FROM Orders ORDER BY OrderDate
SET ROWCOUNT 0
GO

UPDATE STATISTICS "Orders"
GO
CHECKPOINT
GO
